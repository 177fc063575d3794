/*
 * Holds the switches of the simulated input and raises the matching event once a switch has taken
 * a new value. The controller mode also drives an optional action, pressed in MotionController and
 * released in the other modes; it is brought into step when the mode changes and when an action is
 * set.
 */
#include "platform/xr/input_simulator.h"

namespace xr {

namespace {

template <class T>
void change(T& field, T value, const engine::Event<T>& changed) {
    // The field is written before the event, so a handler that reads the getter finds the value it
    // was told.
    if (field != value) {
        field = value;
        changed.invoke(value);
    }
}

}  // namespace

void InputSimulator::set_spatial_mouse_enabled(bool enabled) {
    change(spatial_mouse_enabled_, enabled, spatial_mouse_mode_changed);
}

void InputSimulator::set_controller_simulation_mode(ControllerSimulationMode mode) {
    if (controller_mode_ == mode) {
        return;
    }
    controller_mode_ = mode;
    // Before the event: whoever hears of the new mode finds the action already in step.
    hold_controller_detected();
    controller_simulation_mode_changed.invoke(mode);
}

void InputSimulator::set_controller_detected_action(std::shared_ptr<InputAction> action) {
    // Setting the same action again must not release it, as that would cancel a press still in
    // progress.
    if (controller_detected_ && controller_detected_ != action) {
        controller_detected_->release();
    }
    controller_detected_ = std::move(action);
    if (controller_detected_) {
        // Enabling comes first: press() on a disabled action would not raise started.
        controller_detected_->enable();
        hold_controller_detected();
    }
}

void InputSimulator::hold_controller_detected() {
    if (!controller_detected_) {
        return;
    }
    if (controller_mode_ == ControllerSimulationMode::MotionController) {
        controller_detected_->press();
    } else {
        controller_detected_->release();
    }
}

void InputSimulator::set_camera_simulation_enabled(bool enabled) {
    change(camera_simulation_enabled_, enabled, camera_simulation_mode_changed);
}

void InputSimulator::set_legend_visible(bool visible) {
    change(legend_visible_, visible, legend_visibility_changed);
}

}  // namespace xr
