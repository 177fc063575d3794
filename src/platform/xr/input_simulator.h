// The desktop's input simulator: keyboard and mouse stand in for the headset's camera and hands. It keeps
// which parts are simulated and tells when one changes; it also keeps whether the legend of its controls
// is shown, so that a console can show or hide the legend without knowing the scene.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/xr/input_action.h"

namespace xr {

enum class ControllerSimulationMode : std::int32_t {
    Disabled = 0,
    ArticulatedHand = 1,
    MotionController = 2
};

class InputSimulator : public engine::Behaviour {
  public:
    InputSimulator() { set_name("InputSimulator"); }

    // Each setter raises its event only when the value really changes.
    bool spatial_mouse_enabled() const { return spatial_mouse_enabled_; }
    void set_spatial_mouse_enabled(bool enabled);
    ControllerSimulationMode controller_simulation_mode() const { return controller_mode_; }
    void set_controller_simulation_mode(ControllerSimulationMode mode);
    bool camera_simulation_enabled() const { return camera_simulation_enabled_; }
    void set_camera_simulation_enabled(bool enabled);

    engine::Event<bool> spatial_mouse_mode_changed;
    engine::Event<ControllerSimulationMode> controller_simulation_mode_changed;
    engine::Event<bool> camera_simulation_mode_changed;

    // The action held pressed while the controller simulation mode is MotionController, so that the scene
    // sees a controller detected. The simulator enables it: scenes refer to it through their asset, and
    // leave such actions to their owner. A replaced action is let go.
    void set_controller_detected_action(std::shared_ptr<InputAction> action);
    const std::shared_ptr<InputAction>& controller_detected_action() const { return controller_detected_; }

    bool legend_visible() const { return legend_visible_; }
    void set_legend_visible(bool visible);
    engine::Event<bool> legend_visibility_changed;

  private:
    void hold_controller_detected();

    bool spatial_mouse_enabled_ = false;
    ControllerSimulationMode controller_mode_ = ControllerSimulationMode::ArticulatedHand;
    bool camera_simulation_enabled_ = true;
    bool legend_visible_ = true;
    std::shared_ptr<InputAction> controller_detected_;
};

}  // namespace xr
