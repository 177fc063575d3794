#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "recorder.h"
#include "support/player_fixture.h"

namespace {

using engine_test::Journal;
using engine_test::Recorder;
using ::testing::ElementsAre;

class DestroyTest : public engine_test::JournalHolder, public test_support::PlayerFixture {};

// Destroys its own object from Update, as components do when they are done.
class SelfDestroyer : public engine::MonoBehaviour {
  public:
    void Update() override { engine::destroy(game_object()); }
};

TEST_F(DestroyTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadEmptyAfterwards) {
    auto& object = create("a");
    auto& recorder = object.add_component<Recorder>(journal, "a");
    object.add_component<SelfDestroyer>();
    engine::Ref<Recorder> ref(&recorder);
    engine::Ref<engine::GameObject> object_ref(&object);
    step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(object_ref);
    // LateUpdate still ran in the frame of the destroy; the destroy came after it.
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                     "a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(player().find("a"), nullptr);
}

TEST_F(DestroyTest, ObjectStaysUsableUntilTheEndOfTheFrame) {
    auto& object = create("a");
    engine::Ref<engine::GameObject> ref(&object);
    engine::destroy(object);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(object.destroy_pending());
    step();
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, ImmediateDestroyTakesTheChildrenAlong) {
    auto& parent = create("parent");
    auto& child = create("child", &parent);
    child.add_component<Recorder>(journal, "child");
    engine::Ref<engine::GameObject> child_ref(&child);
    engine::destroy_immediate(parent);
    EXPECT_FALSE(child_ref);
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable", "child.OnDisable", "child.OnDestroy"));
    EXPECT_TRUE(player().objects().empty());
}

TEST_F(DestroyTest, DestroyingAComponentLeavesTheObject) {
    auto& object = create("a");
    auto& recorder = object.add_component<Recorder>(journal, "a");
    engine::Ref<Recorder> ref(&recorder);
    engine::destroy(recorder);
    step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.get_component<Recorder>(), nullptr);
    EXPECT_NE(player().find("a"), nullptr);
}

TEST_F(DestroyTest, NeverAwokenComponentGetsNoOnDestroy) {
    auto& object = create("a", nullptr, false);
    object.add_component<Recorder>(journal, "a");
    engine::destroy_immediate(object);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
