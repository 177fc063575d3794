/*
 * Drives HideHandVisualizationController with an input action and checks whether the hand's mesh
 * visualizer is enabled. The fixture keeps the hand inactive until controller() has added the
 * component and given it its action, so enabling happens with the action in place. From there the
 * mesh can change in two ways the tests tell apart: through the action's events, and through a
 * check at the end of the first frame, which step() lets run.
 */
#include "frontend/legend/hide_hand_visualization_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "support/player_fixture.h"

namespace {

using tevrin::HideHandVisualizationController;

class HideHandVisualizationTest : public test_support::PlayerFixture {
  protected:
    HideHandVisualizationTest() : hand_(create("Right Hand", nullptr, false)) {
        mesh_ = &create("Hand Mesh", &hand_).add_component<xr::RiggedHandMeshVisualizer>();
    }

    // The controller on the hand, enabled with the given property in place.
    HideHandVisualizationController& controller(xr::InputActionProperty property) {
        // The hand has to be inactive here. On an active hand the component would be enabled
        // before it had its action.
        auto& c = hand_.add_component<HideHandVisualizationController>();
        c.controllerDetectedAction = std::move(property);
        hand_.set_active(true);
        return c;
    }

    bool mesh_shown() const { return mesh_->enabled(); }

    engine::GameObject& hand_;
    xr::RiggedHandMeshVisualizer* mesh_ = nullptr;
    std::shared_ptr<xr::InputAction> action_ = std::make_shared<xr::InputAction>("Controller Detected");
};

TEST_F(HideHandVisualizationTest, TheMeshHidesWhileTheControllerIsDetected) {
    auto& c = controller(xr::InputActionProperty::direct(action_));
    EXPECT_TRUE(action_->enabled()) << "an action held directly is enabled by the controller";
    EXPECT_EQ(c._riggedHandMeshVisualizer.get(), mesh_);
    // Lets the end-of-frame check pass first, so that the changes below come from the action's
    // events alone.
    step();
    EXPECT_TRUE(mesh_shown());

    action_->press();
    EXPECT_FALSE(mesh_shown());
    action_->release();
    EXPECT_TRUE(mesh_shown());

    // The action is still held when the controller is disabled, so the mesh has to come back
    // through the cancel and not through a release.
    action_->press();
    c.set_enabled(false);
    EXPECT_FALSE(action_->enabled()) << "and disabled with it";
    EXPECT_TRUE(mesh_shown()) << "disabling the action cancels it, which shows the hand again";
    // The action is enabled by hand because a disabled one would not react to the press, and the
    // check would then prove nothing.
    action_->enable();
    action_->press();
    EXPECT_TRUE(mesh_shown()) << "a disabled controller no longer listens";
}

TEST_F(HideHandVisualizationTest, EnablingWithAControllerAlreadyDetectedHidesTheMeshWhenTheFrameEnds) {
    struct Case {
        const char* name;
        bool held;
        bool mesh_shown_before;
        bool shown_after_frame;
    };
    // Both rows start with the mesh in the opposite state to the one expected, so a check that did
    // nothing would fail either row.
    const Case cases[] = {
        {"controller held", true, true, false},
        {"no controller, mesh hidden in the scene", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto action = std::make_shared<xr::InputAction>();
        if (c.held) {
            action->press();
        }
        mesh_->set_enabled(c.mesh_shown_before);
        int started = 0;
        // Counts started events to show that the mesh was hidden by reading the held action, not
        // by an event handler.
        const engine::Connection counting = action->started.connect([&](const auto&) { ++started; });
        auto& controller_component = controller(xr::InputActionProperty::direct(action));
        EXPECT_EQ(mesh_shown(), c.mesh_shown_before) << "nothing changes before the frame ends";
        step();
        EXPECT_EQ(mesh_shown(), c.shown_after_frame);
        EXPECT_EQ(started, 0) << "enabling raises no started event";
        // The next row needs a hand that is inactive and carries no earlier controller, as
        // controller() adds a new one.
        engine::destroy_immediate(controller_component);
        hand_.set_active(false);
    }
}

TEST_F(HideHandVisualizationTest, AnActionReachedThroughAReferenceIsLeftEnabledOrDisabledAsItIs) {
    auto reference = std::make_shared<xr::InputActionReference>(action_);
    auto& c = controller(xr::InputActionProperty::by_reference(reference));
    EXPECT_FALSE(action_->enabled());
    action_->press();
    step();
    EXPECT_TRUE(mesh_shown()) << "a disabled action is not pressed";

    // Released first, so that the press after enabling is a new one that raises events.
    action_->release();
    action_->enable();
    action_->press();
    EXPECT_FALSE(mesh_shown());
    c.set_enabled(false);
    EXPECT_TRUE(action_->enabled());
    // A controller still listening would show the mesh on this release.
    action_->release();
    EXPECT_FALSE(mesh_shown()) << "unsubscribed when disabled";
}

TEST_F(HideHandVisualizationTest, AMissingVisualiserIsLookedUpAgainUntilOneIsOnAnActiveObject) {
    // mesh_ dangles from here on and must not be used in the rest of this test.
    engine::destroy_immediate(mesh_->game_object());
    auto& c = controller(xr::InputActionProperty::direct(action_));
    step();
    action_->press();
    EXPECT_FALSE(c._riggedHandMeshVisualizer);

    auto& hidden = create("Inactive Mesh", &hand_, false).add_component<xr::RiggedHandMeshVisualizer>();
    // Calls the method directly, so the lookup runs again without an event from the action.
    c.EnableHandMesh(false);
    EXPECT_FALSE(c._riggedHandMeshVisualizer) << "one on an inactive object is not taken";
    EXPECT_TRUE(hidden.enabled());

    auto& later = create("Mesh", &hand_).add_component<xr::RiggedHandMeshVisualizer>();
    // The release asks for the mesh to be shown, and that request repeats the lookup and fills the
    // field.
    action_->release();
    EXPECT_EQ(c._riggedHandMeshVisualizer.get(), &later);
    action_->press();
    EXPECT_FALSE(later.enabled());
}

TEST_F(HideHandVisualizationTest, WithoutAnActionTheControllerDoesNothing) {
    // The three ways to have no action: an empty property, a null reference, and a reference that
    // holds no action.
    const xr::InputActionProperty empty_properties[] = {
        xr::InputActionProperty(),
        xr::InputActionProperty::by_reference(nullptr),
        xr::InputActionProperty::by_reference(std::make_shared<xr::InputActionReference>()),
    };
    for (const auto& property : empty_properties) {
        // Hidden beforehand, because an end-of-frame check that took a missing action for "not
        // pressed" would show the mesh.
        mesh_->set_enabled(false);
        auto& c = controller(property);
        EXPECT_EQ(c.running_coroutines(), 0U);
        step(2);
        EXPECT_FALSE(mesh_shown());
        c.set_enabled(false);
        engine::destroy_immediate(c);
        hand_.set_active(false);
    }
}

}  // namespace
