#include "frontend/legend/legend_ui_controller.h"

#include <array>

#include "platform/engine/application.h"
#include "platform/engine/math.h"
#include "platform/engine/player.h"
#include "platform/engine/transform.h"

namespace tevrin {

namespace {

using ActionMember = LegendUIController::ActionReference LegendUIController::*;
using VisualMember = LegendUIController::Visual LegendUIController::*;

struct ActionVisualPair {
    ActionMember action;
    VisualMember visual;
};

// The pairs whose entries show their action: the manager toggles, the camera controls and each hand's
// toggle and movement.
constexpr std::array<ActionVisualPair, 23> kActionVisualPairs{{
    {&LegendUIController::_managerControllerToggleHMD, &LegendUIController::_managerToggleHMDVisual},
    {&LegendUIController::_managerControllerToggleController,
     &LegendUIController::_managerToggleControllerVisual},
    {&LegendUIController::_managerControllerToggleMouse, &LegendUIController::_managerToggleMouseVisual},
    {&LegendUIController::_cameraControllerMoveX, &LegendUIController::_cameraMoveXVisual},
    {&LegendUIController::_cameraControllerMoveY, &LegendUIController::_cameraMoveYVisual},
    {&LegendUIController::_cameraControllerMoveZ, &LegendUIController::_cameraMoveZVisual},
    {&LegendUIController::_cameraControllerPitch, &LegendUIController::_cameraPitchVisual},
    {&LegendUIController::_cameraControllerYaw, &LegendUIController::_cameraYawVisual},
    {&LegendUIController::_cameraControllerRoll, &LegendUIController::_cameraRollVisual},
    {&LegendUIController::_leftControllerToggle, &LegendUIController::_leftToggleVisual},
    {&LegendUIController::_leftControllerMoveX, &LegendUIController::_leftMoveXVisual},
    {&LegendUIController::_leftControllerMoveY, &LegendUIController::_leftMoveYVisual},
    {&LegendUIController::_leftControllerMoveZ, &LegendUIController::_leftMoveZVisual},
    {&LegendUIController::_leftControllerPitch, &LegendUIController::_leftPitchVisual},
    {&LegendUIController::_leftControllerYaw, &LegendUIController::_leftYawVisual},
    {&LegendUIController::_leftControllerRoll, &LegendUIController::_leftRollVisual},
    {&LegendUIController::_rightControllerToggle, &LegendUIController::_rightToggleVisual},
    {&LegendUIController::_rightControllerMoveX, &LegendUIController::_rightMoveXVisual},
    {&LegendUIController::_rightControllerMoveY, &LegendUIController::_rightMoveYVisual},
    {&LegendUIController::_rightControllerMoveZ, &LegendUIController::_rightMoveZVisual},
    {&LegendUIController::_rightControllerPitch, &LegendUIController::_rightPitchVisual},
    {&LegendUIController::_rightControllerYaw, &LegendUIController::_rightYawVisual},
    {&LegendUIController::_rightControllerRoll, &LegendUIController::_rightRollVisual},
}};

constexpr std::array<VisualMember, 7> kCameraVisuals{
    &LegendUIController::_managerToggleHMDVisual, &LegendUIController::_cameraMoveXVisual,
    &LegendUIController::_cameraMoveYVisual,      &LegendUIController::_cameraMoveZVisual,
    &LegendUIController::_cameraPitchVisual,      &LegendUIController::_cameraYawVisual,
    &LegendUIController::_cameraRollVisual,
};

constexpr std::array<VisualMember, 14> kControllerVisuals{
    &LegendUIController::_leftToggleVisual, &LegendUIController::_leftMoveXVisual,
    &LegendUIController::_leftMoveYVisual,  &LegendUIController::_leftMoveZVisual,
    &LegendUIController::_leftPitchVisual,  &LegendUIController::_leftYawVisual,
    &LegendUIController::_leftRollVisual,   &LegendUIController::_rightToggleVisual,
    &LegendUIController::_rightMoveXVisual, &LegendUIController::_rightMoveYVisual,
    &LegendUIController::_rightMoveZVisual, &LegendUIController::_rightPitchVisual,
    &LegendUIController::_rightYawVisual,   &LegendUIController::_rightRollVisual,
};

// An entry the scene left empty is passed over.
void set_active(const std::vector<LegendUIController::Visual>& visuals, bool active) {
    for (const auto& visual : visuals) {
        if (visual) {
            visual->SetControllsActive(active);
        }
    }
}

}  // namespace

void LegendUIController::InitializeVisuals() {
    UpdateVisuals();
    for (VisualMember visual : kCameraVisuals) {
        _cameraVisuals.push_back(this->*visual);
    }
    for (VisualMember visual : kControllerVisuals) {
        _controllerVisuals.push_back(this->*visual);
    }
}

void LegendUIController::UpdateVisuals() {
    for (const auto& [action, visual] : kActionVisualPairs) {
        if (const Visual& entry = this->*visual) {
            const ActionReference& reference = this->*action;
            entry->UpdateAction(reference ? reference->action() : nullptr);
        }
    }
}

void LegendUIController::SetLegendVisible(bool visible) {
    game_object().set_active(visible);
}

void LegendUIController::Start() {
    xr::InputSimulator* simulator = engine::find_object_of_type<xr::InputSimulator>();
    if (simulator == nullptr) {
        return;
    }
    own(simulator->spatial_mouse_mode_changed.connect(
        [this](bool mouseEnabled) { _simulator_SpatialMouseModeChanged(mouseEnabled); }));
    own(simulator->controller_simulation_mode_changed.connect([this](xr::ControllerSimulationMode newMode) {
        _simulator_ControllerSimulationModeChanged(newMode);
    }));
    own(simulator->camera_simulation_mode_changed.connect(
        [this](bool camEnabled) { _simulator_CameraSimulationModeChanged(camEnabled); }));
    own(simulator->legend_visibility_changed.connect([this](bool visible) { SetLegendVisible(visible); }));
    InitializeVisuals();
    // The legend shows the simulator as it is, not only once a mode first changes.
    _simulator_SpatialMouseModeChanged(simulator->spatial_mouse_enabled());
    _simulator_ControllerSimulationModeChanged(simulator->controller_simulation_mode());
    _simulator_CameraSimulationModeChanged(simulator->camera_simulation_enabled());
    if (!simulator->legend_visible()) {
        SetLegendVisible(false);
    }
}

void LegendUIController::_simulator_SpatialMouseModeChanged(bool mouseEnabled) {
    engine::Cursor::set_visible(!mouseEnabled);
    if (_managerToggleMouseVisual) {
        _managerToggleMouseVisual->SetControllsActive(mouseEnabled);
    }
}

void LegendUIController::_simulator_CameraSimulationModeChanged(bool camEnabled) {
    set_active(_cameraVisuals, camEnabled);
}

void LegendUIController::_simulator_ControllerSimulationModeChanged(xr::ControllerSimulationMode newMode) {
    const bool enabled = newMode != xr::ControllerSimulationMode::Disabled;
    set_active(_controllerVisuals, enabled);
    const engine::Color tint = enabled ? EnabledVisualColor : DisabledVisualColor;
    for (const auto& image : {_leftControllerVisual, _rightControllerVisual}) {
        if (image) {
            image->color = tint;
        }
    }
    if (!enabled) {
        return;
    }
    const bool motionController = newMode == xr::ControllerSimulationMode::MotionController;
    if (_rightControllerVisual) {
        _rightControllerVisual->set_sprite(motionController ? RightControllerIcon : RightHandIcon);
        // A hand icon is drawn for the left side; mirrored it serves the right.
        _rightControllerVisual->transform().set_local_scale(
            motionController ? engine::Vector3{1.0f, 1.0f, 1.0f} : engine::Vector3{-1.0f, 1.0f, 1.0f});
    }
    if (_leftControllerVisual) {
        _leftControllerVisual->set_sprite(motionController ? LeftControllerIcon : LeftHandIcon);
    }
}

}  // namespace tevrin
