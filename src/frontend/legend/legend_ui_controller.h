// The legend of the desktop input simulator's controls: manager toggles, camera movement and the movement
// of each simulated hand. Each entry is coloured active or inactive as the simulator's modes change, and
// the two hand images show a hand or a controller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/legend/binding_visual_controller.h"
#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/ui/image.h"
#include "platform/xr/input_action.h"
#include "platform/xr/input_simulator.h"

namespace tevrin {

class LegendUIController : public engine::MonoBehaviour {
  public:
    using ActionReference = std::shared_ptr<xr::InputActionReference>;
    using Visual = engine::Ref<BindingVisualController>;
    using SpritePtr = std::shared_ptr<const ui::Sprite>;

    static constexpr const char* DEFAULT_MANAGER_ACTION_MAP_NAME = "Manager";
    static constexpr const char* DEFAULT_CAMERA_ACTION_MAP_NAME = "Camera";
    static constexpr const char* DEFAULT_LEFT_CONTROLLER_ACTION_MAP_NAME = "Left Hand";
    static constexpr const char* DEFAULT_RIGHT_CONTROLLER_ACTION_MAP_NAME = "Right Hand";

    // Scene values; these two are read by no code.
    std::shared_ptr<xr::InputActionAsset> _inputActions;
    engine::Template _bindingVisualTemplate;

    // Filled by InitializeVisuals.
    std::vector<Visual> _cameraVisuals;
    std::vector<Visual> _controllerVisuals;

    // Scene values from here on; the action-map names, containers, control counts and the grip, trigger
    // and pose-change pairs are read by no code.
    std::string _managerActionMapName = DEFAULT_MANAGER_ACTION_MAP_NAME;
    engine::Ref<engine::GameObject> _managerVisualsContainer;
    ActionReference _managerControllerToggleHMD;
    Visual _managerToggleHMDVisual;
    ActionReference _managerControllerToggleController;
    Visual _managerToggleControllerVisual;
    ActionReference _managerControllerToggleMouse;
    Visual _managerToggleMouseVisual;
    std::int32_t _managerControlCount = 0;

    std::string _cameraActionMapName = DEFAULT_CAMERA_ACTION_MAP_NAME;
    engine::Ref<engine::GameObject> _cameraVisualsContainer;
    ActionReference _cameraControllerMoveX;
    Visual _cameraMoveXVisual;
    ActionReference _cameraControllerMoveY;
    Visual _cameraMoveYVisual;
    ActionReference _cameraControllerMoveZ;
    Visual _cameraMoveZVisual;
    ActionReference _cameraControllerPitch;
    Visual _cameraPitchVisual;
    ActionReference _cameraControllerYaw;
    Visual _cameraYawVisual;
    ActionReference _cameraControllerRoll;
    Visual _cameraRollVisual;
    std::int32_t _cameraControlCount = 0;

    engine::Ref<engine::GameObject> _leftControllerVisualsContainer;
    std::string _leftControllerActionMapName = DEFAULT_LEFT_CONTROLLER_ACTION_MAP_NAME;
    ActionReference _leftControllerToggle;
    Visual _leftToggleVisual;
    ActionReference _leftControllerMoveX;
    Visual _leftMoveXVisual;
    ActionReference _leftControllerMoveY;
    Visual _leftMoveYVisual;
    ActionReference _leftControllerMoveZ;
    Visual _leftMoveZVisual;
    ActionReference _leftControllerPitch;
    Visual _leftPitchVisual;
    ActionReference _leftControllerYaw;
    Visual _leftYawVisual;
    ActionReference _leftControllerRoll;
    Visual _leftRollVisual;
    ActionReference _leftControllerGrip;
    Visual _leftGripVisual;
    ActionReference _leftControllerTrigger;
    Visual _leftTriggerVisual;
    ActionReference _leftControllerPoseChange;
    Visual _leftPoseChangeVisual;
    engine::Ref<ui::Image> _leftControllerVisual;
    SpritePtr LeftHandIcon;
    SpritePtr LeftControllerIcon;

    engine::Ref<engine::GameObject> _rightControllerVisualsContainer;
    std::string _rightControllerActionMapName = DEFAULT_RIGHT_CONTROLLER_ACTION_MAP_NAME;
    ActionReference _rightControllerToggle;
    Visual _rightToggleVisual;
    ActionReference _rightControllerMoveX;
    Visual _rightMoveXVisual;
    ActionReference _rightControllerMoveY;
    Visual _rightMoveYVisual;
    ActionReference _rightControllerMoveZ;
    Visual _rightMoveZVisual;
    ActionReference _rightControllerPitch;
    Visual _rightPitchVisual;
    ActionReference _rightControllerYaw;
    Visual _rightYawVisual;
    ActionReference _rightControllerRoll;
    Visual _rightRollVisual;
    ActionReference _rightControllerGrip;
    Visual _rightGripVisual;
    ActionReference _rightControllerTrigger;
    Visual _rightTriggerVisual;
    ActionReference _rightControllerPoseChange;
    Visual _rightPoseChangeVisual;
    engine::Ref<ui::Image> _rightControllerVisual;
    SpritePtr RightHandIcon;
    SpritePtr RightControllerIcon;

    engine::Color EnabledVisualColor = engine::Color::white();
    engine::Color DisabledVisualColor{0.5f, 0.5f, 0.5f, 0.5f};

    // Hands each entry the action of its pair and appends the entries to the two lists; every call
    // appends again.
    void InitializeVisuals();
    // Hands each entry the action of its pair again; the lists stay as they are.
    void UpdateVisuals();

    void FocusOnPanel(bool /*focused*/) {}
    // Shows or hides the legend; a console reaches it through the input simulator's legend switch.
    void SetLegendVisible(bool visible);

    // Follows the scene's input simulator, when there is one: its mode changes, its legend switch and
    // the state it has now.
    void Start() override;

  private:
    void UpdateVisualsStatus() {}
    void _simulator_SpatialMouseModeChanged(bool mouseEnabled);
    void _simulator_ControllerSimulationModeChanged(xr::ControllerSimulationMode newMode);
    void _simulator_CameraSimulationModeChanged(bool camEnabled);
};

}  // namespace tevrin
