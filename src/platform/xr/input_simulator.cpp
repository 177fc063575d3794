#include "platform/xr/input_simulator.h"

namespace xr {

namespace {

template <class T>
void change(T& field, T value, const engine::Event<T>& changed) {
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
    change(controller_mode_, mode, controller_simulation_mode_changed);
}

void InputSimulator::set_camera_simulation_enabled(bool enabled) {
    change(camera_simulation_enabled_, enabled, camera_simulation_mode_changed);
}

void InputSimulator::set_legend_visible(bool visible) {
    change(legend_visible_, visible, legend_visibility_changed);
}

}  // namespace xr
