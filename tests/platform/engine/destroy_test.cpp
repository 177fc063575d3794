/*
 * Checks when objects and components go away and which lifecycle calls they get on the way.
 * Recorder components write their calls into a journal held by the fixture, and the tests compare
 * it as an exact list, so a missing, repeated or misplaced call fails. destroy waits for the end
 * of a frame, which step() runs, while destroy_immediate acts before it returns. Ref handles show
 * the result, since they read as empty once their target is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "recorder.h"
#include "support/player_fixture.h"

namespace {

using engine_test::Journal;
using engine_test::Recorder;
using ::testing::ElementsAre;

// The journal's base comes first, so it is built before the player's and destroyed after it:
// components can still write to the journal while the player goes down.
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
    // No frame has ended yet, so the handle still works and the request shows in destroy_pending.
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

// Destroys another object at once from its OnDisable, as a panel closing its popup might.
class SiblingDestroyer : public engine::MonoBehaviour {
  public:
    explicit SiblingDestroyer(engine::GameObject& sibling) : sibling_(&sibling) {}
    void OnDisable() override {
        // Empty if the sibling is already gone, in which case there is nothing left to destroy.
        if (sibling_) {
            engine::destroy_immediate(*sibling_);
        }
    }

  private:
    engine::Ref<engine::GameObject> sibling_;
};

// The parent's children are being torn down when the OnDisable of first removes second, the child
// after it. That walk has to cope with a list that shrinks under it.
TEST_F(DestroyTest, AnOnDisableMayDestroyASiblingOfTheTreeBeingTornDown) {
    const auto build = [&] {
        auto& parent = create("parent");
        auto& first = create("first", &parent);
        auto& second = create("second", &parent);
        second.add_component<Recorder>(journal, "second");
        create("below", &second).add_component<Recorder>(journal, "below");
        first.add_component<SiblingDestroyer>(second);
        return &parent;
    };
    // The parent and first write nothing, having no Recorder. Within second, OnDisable goes from
    // the object down to its child and OnDestroy from the child up. Each call appears once, so the
    // walk over the parent's children adds no second round.
    const auto torn_down =
        ElementsAre("second.Awake", "second.OnEnable", "below.Awake", "below.OnEnable", "second.OnDisable",
                    "below.OnDisable", "below.OnDestroy", "second.OnDestroy");

    engine::destroy_immediate(*build());
    EXPECT_THAT(journal, torn_down);
    EXPECT_TRUE(player().objects().empty());

    // Deactivating the tree walks its children the same way.
    journal.clear();
    build()->set_active(false);
    EXPECT_THAT(journal, torn_down);

    // And so does the player's teardown at quit.
    restart_player();
    // Drops what the deactivation wrote, so the list starts with the new tree.
    journal.clear();
    build();
    // Destroys the player inside the test, while the journal can still be checked, rather than
    // leaving it to the fixture.
    player_.reset();
    EXPECT_THAT(journal, torn_down);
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
    // The false creates the object inactive, so Awake doesn't run, and a component that never had
    // its Awake gets no OnDestroy either.
    auto& object = create("a", nullptr, false);
    object.add_component<Recorder>(journal, "a");
    engine::destroy_immediate(object);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
