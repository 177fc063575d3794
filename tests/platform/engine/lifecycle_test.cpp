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

// Notes in its OnDisable whether the object it watches is still there, as a page's component that hides
// its buttons does; it may also switch another object on, as a status display does.
class Watcher : public engine::MonoBehaviour {
  public:
    Watcher(Journal& journal, engine::GameObject& watched, engine::GameObject* shown_on_disable)
        : journal_(journal), watched_(&watched), shown_(shown_on_disable) {}
    void OnDisable() override {
        journal_.push_back(watched_ ? "watched there" : "watched gone");
        if (shown_ != nullptr && shown_) {
            shown_->set_active(true);
        }
    }

  private:
    Journal& journal_;
    engine::Ref<engine::GameObject> watched_;
    engine::Ref<engine::GameObject> shown_;
};

// Every component of what goes is disabled before any of it is destroyed: a parent's OnDisable still
// finds its children, and at teardown any object of the scene, whatever the order of creation.
TEST_F(LifecycleTest, TeardownDisablesEverythingBeforeItDestroysAnything) {
    struct Case {
        const char* name;
        bool whole_scene;  // the player's teardown, else destroying the parent alone
    };
    for (const Case c : {Case{"teardown", true}, Case{"destroying the parent", false}}) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto& parent = create("parent");
        auto& child = create("child", &parent);
        child.add_component<Recorder>(journal, "child");
        auto& hidden = create("hidden", nullptr, false);
        hidden.add_component<Recorder>(journal, "hidden");
        parent.add_component<Watcher>(journal, child, &hidden);
        // Created after the parent, yet watched by it at teardown.
        auto& later = create("later");
        create("watcher", nullptr).add_component<Watcher>(journal, later, nullptr);
        step();
        journal.clear();
        if (c.whole_scene) {
            restart_player();
            // Nothing is enabled again while the scene goes: the object shown wakes but stays off.
            EXPECT_THAT(journal, ElementsAre("watched there", "hidden.Awake", "child.OnDisable",
                                             "watched there", "child.OnDestroy", "hidden.OnDestroy"));
        } else {
            engine::destroy_immediate(parent);
            // The object shown by the OnDisable wakes as usual outside a teardown.
            EXPECT_THAT(journal, ElementsAre("watched there", "hidden.Awake", "hidden.OnEnable",
                                             "child.OnDisable", "child.OnDestroy"));
            restart_player();
        }
    }
}

}  // namespace
