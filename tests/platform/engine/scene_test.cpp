/*
 * Checks scene behaviour through small object trees built by the fixture's create(): lookups by
 * type, template cloning, parenting, the main camera and profiler markers. Marker and Other only
 * give the lookups something to find, while Recorder writes its lifecycle calls into the shared
 * journal. Objects are active unless create() gets false as its third argument, and several
 * expectations hinge on that.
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

struct Marker : engine::MonoBehaviour {
    int value = 0;
};
struct Other : engine::MonoBehaviour {};

// Bases are destroyed in reverse order, so whatever JournalHolder holds outlives the player
// fixture and the objects in it.
class SceneTest : public engine_test::JournalHolder, public test_support::PlayerFixture {};

TEST_F(SceneTest, LookupByTypeSkipsInactiveObjectsUnlessAskedTo) {
    // The inactive object is created first on purpose: a lookup that includes inactive objects
    // must return its value 1, and the plain lookup must pass over it and return 2.
    auto& hidden = create("hidden", nullptr, false);
    hidden.add_component<Marker>().value = 1;
    auto& shown = create("shown");
    shown.add_component<Marker>().value = 2;

    ASSERT_NE(engine::find_object_of_type<Marker>(), nullptr);
    EXPECT_EQ(engine::find_object_of_type<Marker>()->value, 2);
    EXPECT_EQ(engine::find_object_of_type<Marker>(true)->value, 1);
    EXPECT_EQ(engine::find_objects_of_type<Marker>().size(), 1u);
    EXPECT_EQ(engine::find_objects_of_type<Marker>(true).size(), 2u);
    EXPECT_EQ(engine::find_object_of_type<Other>(), nullptr);
}

TEST_F(SceneTest, LookupInChildrenAndParents) {
    auto& root = create("root");
    auto& middle = create("middle", &root);
    auto& leaf = create("leaf", &middle, false);
    leaf.add_component<Marker>().value = 3;
    root.add_component<Other>();

    EXPECT_EQ(root.get_component_in_children<Marker>(), nullptr);
    ASSERT_NE(root.get_component_in_children<Marker>(true), nullptr);
    EXPECT_EQ(root.get_components_in_children<Marker>(true).size(), 1u);
    EXPECT_NE(middle.get_component_in_parent<Other>(), nullptr);
    EXPECT_EQ(middle.get_component_in_parent<Marker>(), nullptr);
    // An inactive object is skipped on the way up unless inactive objects are included.
    EXPECT_EQ(leaf.get_component_in_parent<Marker>(), nullptr);
    EXPECT_NE(leaf.get_component_in_parent<Marker>(true), nullptr);
}

TEST_F(SceneTest, CloningATemplateRunsAwakeAndOnEnableAndSwitchingOffRunsOnDisable) {
    engine::Template item("item", [&](engine::GameObject* parent) -> engine::GameObject& {
        // The root starts inactive so that adding the Recorder does not wake it while the clone is
        // half built. instantiate() switches the finished clone on, and only then do Awake and
        // OnEnable appear in the journal.
        auto& root = player().create_object("item", parent, false);
        root.add_component<Recorder>(journal, "item");
        create("label", &root);
        return root;
    });
    auto& list = create("list");
    auto& clone = item.instantiate(&list);
    EXPECT_EQ(clone.parent(), &list);
    EXPECT_NE(clone.find_child("label"), nullptr);
    EXPECT_THAT(journal, ElementsAre("item.Awake", "item.OnEnable"));
    clone.set_active(false);
    EXPECT_THAT(journal, ElementsAre("item.Awake", "item.OnEnable", "item.OnDisable"));
    // Each instantiate() call runs the builder again, so the clones share no objects.
    auto& second = engine::instantiate(item);
    EXPECT_NE(&second, &clone);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPose) {
    auto& a = create("a");
    a.transform().set_position({1, 2, 3});
    a.transform().set_rotation(engine::angle_axis(90, engine::kUp));
    auto& b = create("b");
    b.transform().set_position({0, 0, 1});
    // The parent is moved and turned, so b keeps its world position only if its local pose is
    // recomputed here.
    b.set_parent(&a);
    EXPECT_TRUE(engine::approximately_equal(b.transform().position(), {0, 0, 1}));
    // A child one unit forward of a parent turned 90 degrees to the right sits one unit along +x.
    auto& c = create("c", &a);
    c.transform().set_local_position({0, 0, 1});
    // The parent stands at (1, 2, 3), and the turned offset is (1, 0, 0), which gives (2, 2, 3).
    EXPECT_TRUE(engine::approximately_equal(c.transform().position(), {2, 2, 3}));
}

TEST_F(SceneTest, MainCameraIsTheEnabledCameraTaggedMainCamera) {
    auto& other = create("other");
    other.add_component<engine::Camera>();
    // An enabled camera without the tag does not count.
    EXPECT_EQ(engine::Camera::main(), nullptr);
    auto& main = create("main");
    main.set_tag(engine::Camera::kMainCameraTag);
    auto& camera = main.add_component<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), &camera);
    // The camera has already been found once, so main() must check the enabled state again and not
    // hand back an earlier answer.
    camera.set_enabled(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(SceneTest, ProfilerMarkersAreCounted) {
    {
        engine::ProfilerScope scope("Section");
        EXPECT_EQ(engine::Profiler::open_samples(), 1);
    }
    engine::Profiler::begin_sample("Section");
    engine::Profiler::end_sample();
    // The count covers begun samples, one from the scope and one from the explicit call. Ending a
    // sample lowers open_samples() but not this number.
    EXPECT_EQ(engine::Profiler::begin_count("Section"), 2);
    EXPECT_EQ(engine::Profiler::open_samples(), 0);
}

}  // namespace
