#include "frontend/legend/hide_hand_visualization_controller.h"

#include "platform/engine/game_object.h"

namespace tevrin {

void HideHandVisualizationController::FindVisualizer() {
    _riggedHandMeshVisualizer = game_object().get_component_in_children<xr::RiggedHandMeshVisualizer>();
}

void HideHandVisualizationController::OnEnable() {
    FindVisualizer();
    xr::InputAction* action = controllerDetectedAction.action();
    if (action == nullptr) {
        return;
    }
    _startedConnection = action->started.connect(
        [this](const xr::InputActionCallbackContext& c) { RenderControllerVisuals(c); });
    _cancelledConnection = action->cancelled.connect(
        [this](const xr::InputActionCallbackContext& c) { RemoveControllerVisuals(c); });
    if (controllerDetectedAction.holds_directly()) {
        action->enable();
    }
    start_coroutine(WaitForInputInitialization());
}

void HideHandVisualizationController::OnDisable() {
    if (xr::InputAction* action = controllerDetectedAction.action();
        action != nullptr && controllerDetectedAction.holds_directly()) {
        action->disable();
    }
    _startedConnection.disconnect();
    _cancelledConnection.disconnect();
}

engine::Routine HideHandVisualizationController::WaitForInputInitialization() {
    co_await engine::EndOfFrame{};
    const xr::InputAction* action = controllerDetectedAction.action();
    EnableHandMesh(!(action != nullptr && action->is_pressed()));
}

void HideHandVisualizationController::RenderControllerVisuals(
    const xr::InputActionCallbackContext& /*context*/) {
    EnableHandMesh(false);
}

void HideHandVisualizationController::RemoveControllerVisuals(const xr::InputActionCallbackContext& /*obj*/) {
    EnableHandMesh(true);
}

void HideHandVisualizationController::EnableHandMesh(bool enable) {
    if (!_riggedHandMeshVisualizer) {
        FindVisualizer();
    }
    if (_riggedHandMeshVisualizer) {
        _riggedHandMeshVisualizer->set_enabled(enable);
    }
}

}  // namespace tevrin
