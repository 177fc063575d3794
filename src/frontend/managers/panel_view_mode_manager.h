// Places the menu panel for near interaction (small, close, lower and tilted back, for the hands) or far
// interaction (large, farther, for rays), switches following the user on and off, and rescales and
// re-places the virtual keyboard with every mode change.
#pragma once

#include <string>

#include "frontend/settings/data_source_settings.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/solver_handler.h"

namespace tevrin {

class PanelViewModeManager : public engine::MonoBehaviour {
  public:
    static constexpr const char* kNearInteractionModeField = ".NearInteractionModeEnabled";
    static constexpr float kNearModeLowering = 0.1f;    // metres below eye height
    static constexpr float kNearModeTilt = 10.0f;       // degrees leaning back
    static constexpr float kKeyboardNearShrink = 0.1f;  // taken off each axis of the near scale
    static constexpr float kDialogStepInFront = 0.05f;  // metres a dialog stands nearer than the menu

    bool NearInteractionModeEnabled() const { return _nearInteractionModeEnabled; }
    float CurrentDistance() const;
    // How far ahead of the user a modal dialog stands: a step nearer than the panel of the current view
    // mode and the keyboard, so that neither stands in front of the dialog's buttons.
    float CurrentDialogDistance() const;
    // Near mode's lowering and lean back, applied to a pose that faces the user: part of the placement the
    // user chose, kept by whatever else places the panel.
    static void ApplyNearModeOffset(engine::Vector3& position, engine::Quaternion& rotation);
    engine::Vector3 CurrentScale() const;

    void ChangeViewMode(bool near);
    void FaceUser(bool near);
    void ToggleFollowingUser(bool nearModeEnabled, bool shouldFollow);
    engine::Routine ResetPanelPosition(bool nearModeEnabled);

    void Start() override;

    // Scene values.
    engine::Ref<engine::GameObject> _cameraTransform;  // the main camera's when unset; not used otherwise
    engine::Ref<ui::PressableButton> _nearFarModeToggle;
    engine::Ref<ui::PressableButton> _followToggle;
    std::string _settingsDataPath = "settings";
    engine::Ref<DataSourceSettings> _settingsDataSource;
    engine::Vector3 _nearInteractionScale{0.7f, 0.7f, 1.0f};
    engine::Vector3 _farInteractionScale{2.0f, 2.0f, 1.0f};
    float _farInteractionModeDistance = 1.5f;
    float _nearInteractionModeDistance = 0.45f;
    ui::TrackedObjectType _trackedTargetType = ui::TrackedObjectType::Head;
    float _rangeDiffForFollow = 0.1f;

  private:
    float DistanceFor(bool near) const {
        return near ? _nearInteractionModeDistance : _farInteractionModeDistance;
    }

    bool _nearInteractionModeEnabled = false;
};

}  // namespace tevrin
