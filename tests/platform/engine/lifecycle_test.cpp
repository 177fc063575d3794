#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "recorder.h"
#include "support/player_fixture.h"

namespace {

using engine_test::Journal;
using engine_test::Recorder;
using ::testing::ElementsAre;

class LifecycleTest : public engine_test::JournalHolder, public test_support::PlayerFixture {};

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtOnceStartBeforeFirstUpdate) {
    auto& object = create("a");
    object.add_component<Recorder>(journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    step();
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
    step();
    EXPECT_EQ(journal.size(), 7u);
    EXPECT_EQ(journal.back(), "a.LateUpdate");
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivation) {
    auto& object = create("a", nullptr, false);
    object.add_component<Recorder>(journal, "a");
    step();
    EXPECT_TRUE(journal.empty());
    object.set_active(true);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    object.set_active(false);
    object.set_active(true);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakensButGetsNoEnableStartOrUpdate) {
    auto& object = create("a", nullptr, false);
    auto& recorder = object.add_component<Recorder>(journal, "a");
    recorder.set_enabled(false);
    object.set_active(true);
    step();
    EXPECT_THAT(journal, ElementsAre("a.Awake"));
    recorder.set_enabled(true);
    step();
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ChildActivationFollowsParent) {
    auto& parent = create("parent", nullptr, false);
    auto& child = create("child", &parent);
    child.add_component<Recorder>(journal, "child");
    EXPECT_FALSE(child.active_in_hierarchy());
    parent.set_active(true);
    EXPECT_TRUE(child.active_in_hierarchy());
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable"));
    parent.set_active(false);
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable", "child.OnDisable"));
    EXPECT_TRUE(child.active_self());
}

TEST_F(LifecycleTest, QuitAndFocusAreBroadcast) {
    create("a").add_component<Recorder>(journal, "a");
    player().set_focus(false);
    player().quit();
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Focus(false)", "a.OnApplicationQuit"));
    EXPECT_TRUE(player().quit_requested());
}

TEST_F(LifecycleTest, ShutdownDisablesThenDestroys) {
    create("a").add_component<Recorder>(journal, "a");
    restart_player();
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
}

}  // namespace
