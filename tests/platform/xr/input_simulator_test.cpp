/*
 * Tests the input simulator's four switches and the action it presses to signal simulated motion
 * controllers. A switch raises its event when its value changes, and a mode change also updates
 * the controller-detected action before listeners hear of it. That action can be given, replaced
 * or removed at any moment, and its held state has to match the current mode each time. The tests
 * watch both the events and the action's own callbacks.
 */
#include "platform/xr/input_simulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/player_fixture.h"

namespace {

using xr::ControllerSimulationMode;
using InputSimulatorTest = test_support::PlayerFixture;

TEST_F(InputSimulatorTest, EachSwitchTellsOnlyOfRealChanges) {
    auto& simulator = create("Input Simulator").add_component<xr::InputSimulator>();
    // These defaults matter to the next step, which sets the same values again and expects
    // silence.
    EXPECT_FALSE(simulator.spatial_mouse_enabled());
    EXPECT_EQ(simulator.controller_simulation_mode(), ControllerSimulationMode::ArticulatedHand);
    EXPECT_TRUE(simulator.camera_simulation_enabled());
    EXPECT_TRUE(simulator.legend_visible());

    std::vector<bool> mouse;
    std::vector<ControllerSimulationMode> modes;
    std::vector<bool> camera;
    std::vector<bool> legend;
    const auto a = simulator.spatial_mouse_mode_changed.connect([&](bool on) { mouse.push_back(on); });
    const auto b = simulator.controller_simulation_mode_changed.connect(
        [&](ControllerSimulationMode m) { modes.push_back(m); });
    const auto c = simulator.camera_simulation_mode_changed.connect([&](bool on) { camera.push_back(on); });
    const auto d = simulator.legend_visibility_changed.connect([&](bool shown) { legend.push_back(shown); });

    // Each call repeats the current value, so a setter that raised its event without comparing
    // first would fill one of the lists.
    simulator.set_spatial_mouse_enabled(false);
    simulator.set_controller_simulation_mode(ControllerSimulationMode::ArticulatedHand);
    simulator.set_camera_simulation_enabled(true);
    simulator.set_legend_visible(true);
    EXPECT_TRUE(mouse.empty() && modes.empty() && camera.empty() && legend.empty());

    simulator.set_spatial_mouse_enabled(true);
    simulator.set_controller_simulation_mode(ControllerSimulationMode::MotionController);
    // Going from one non-default mode to another is a change as well, so the mode list gets two
    // entries while the other lists get one.
    simulator.set_controller_simulation_mode(ControllerSimulationMode::Disabled);
    simulator.set_camera_simulation_enabled(false);
    simulator.set_legend_visible(false);
    EXPECT_EQ(mouse, std::vector<bool>{true});
    EXPECT_EQ(modes, (std::vector<ControllerSimulationMode>{ControllerSimulationMode::MotionController,
                                                            ControllerSimulationMode::Disabled}));
    EXPECT_EQ(camera, std::vector<bool>{false});
    EXPECT_EQ(legend, std::vector<bool>{false});
    EXPECT_FALSE(simulator.legend_visible());
    // Pins the numeric value of the enumerator, so reordering the enumeration fails here.
    EXPECT_EQ(static_cast<int>(ControllerSimulationMode::MotionController), 2);
}

TEST_F(InputSimulatorTest, TheControllerDetectedActionIsHeldExactlyWhileMotionControllersAreSimulated) {
    auto& simulator = create("Input Simulator").add_component<xr::InputSimulator>();
    const auto action = std::make_shared<xr::InputAction>("Controller Detected");
    std::vector<std::string> raised;
    const auto a = action->started.connect([&](const auto&) { raised.push_back("started"); });
    const auto b = action->cancelled.connect([&](const auto&) { raised.push_back("cancelled"); });
    std::vector<bool> pressed_when_told;
    // Reads the action while the event is being raised. If the simulator told its listeners before
    // pressing or releasing, the first entry would be false and the second true.
    const auto c = simulator.controller_simulation_mode_changed.connect(
        [&](ControllerSimulationMode) { pressed_when_told.push_back(action->is_pressed()); });

    // The simulator enables the action it is given. In the default articulated hand mode it stays
    // unpressed.
    simulator.set_controller_detected_action(action);
    EXPECT_TRUE(action->enabled());
    EXPECT_FALSE(action->is_pressed());

    simulator.set_controller_simulation_mode(ControllerSimulationMode::MotionController);
    EXPECT_TRUE(action->is_pressed());
    // Leaving motion controller mode releases the action, which raises cancelled. The next change,
    // from Disabled to ArticulatedHand, finds it already released and adds no event, so raised
    // keeps two entries.
    simulator.set_controller_simulation_mode(ControllerSimulationMode::Disabled);
    EXPECT_FALSE(action->is_pressed());
    simulator.set_controller_simulation_mode(ControllerSimulationMode::ArticulatedHand);
    EXPECT_FALSE(action->is_pressed());
    EXPECT_EQ(raised, (std::vector<std::string>{"started", "cancelled"}));
    // Those who hear of a new mode find the action already in step with it.
    EXPECT_EQ(pressed_when_told, (std::vector<bool>{true, false, false}));
}

TEST_F(InputSimulatorTest,
       AControllerDetectedActionGivenDuringMotionControllersIsHeldAtOnceAndLetGoWhenReplaced) {
    auto& simulator = create("Input Simulator").add_component<xr::InputSimulator>();
    // The mode is set before there is an action, so the press has to come from handing the action
    // over and not from a mode change.
    simulator.set_controller_simulation_mode(ControllerSimulationMode::MotionController);
    const auto first = std::make_shared<xr::InputAction>("first");
    const auto second = std::make_shared<xr::InputAction>("second");

    simulator.set_controller_detected_action(first);
    EXPECT_TRUE(first->is_pressed());
    // The outgoing action must be let go, or it would stay in progress with nothing left to
    // release it.
    simulator.set_controller_detected_action(second);
    EXPECT_FALSE(first->is_pressed());
    EXPECT_FALSE(first->in_progress());
    EXPECT_TRUE(second->is_pressed());
    // Null removes the action: the old one is released and the getter returns null, although the
    // mode is still MotionController.
    simulator.set_controller_detected_action(nullptr);
    EXPECT_FALSE(second->is_pressed());
    EXPECT_EQ(simulator.controller_detected_action(), nullptr);
}

}  // namespace
