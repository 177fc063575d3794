// The alignment page's component: while the page is shown, passthrough is forced on and toasts run; when
// it is hidden, passthrough goes back to the user's setting and an unfinished placement is cancelled. The
// page's buttons start a placement, reload the saved anchor and delete the origin.
#pragma once

#include "frontend/alignment/alignment_manager.h"
#include "frontend/dialogs/toast_spawner.h"
#include "frontend/pages/active_page_handler.h"
#include "frontend/settings/data_controller_settings.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/pressable_button.h"

namespace tevrin {

class AlignmentController : public engine::MonoBehaviour {
  public:
    static constexpr int HOME_PAGE_INDEX = 0;
    static constexpr const char* PASSTHROUGH_REQUIRED_HEADER = "Passthrough Required";
    static constexpr const char* PASSTHROUGH_REQUIRED_BODY =
        "Passthrough mode could not be enabled. The Alignment page requires passthrough to function "
        "correctly.";
    static constexpr const char* PASSTHROUGH_REQUIRED_BUTTON = "OK";
    static constexpr const char* LOG_NO_SETTINGS_CONTROLLER =
        "[AlignmentController]: _dataControllerSettings not assigned.";
    static constexpr const char* LOG_PASSTHROUGH_FAILED =
        "[AlignmentController]: Failed to enable passthrough mode for Alignment tab.";
    // Followed by the failed operation, ": " and the error's message.
    static constexpr const char* LOG_ACTION_FAILED = "[AlignmentController] Unhandled error in ";

    // Scene values; a button left empty is not wired.
    engine::Ref<ui::PressableButton> _buttonStartAlignment;
    engine::Ref<ui::PressableButton> _buttonStartNativeCapture;
    engine::Ref<ui::PressableButton> _buttonDeleteAnchor;

    // Found in the scene when the component is created, replacing any value set before.
    engine::Ref<DataControllerSettings> _dataControllerSettings;
    engine::Ref<ActivePageHandler> _activePageHandler;
    engine::Ref<AlignmentManager> _alignmentManager;
    engine::Ref<ToastSpawner> _toastSpawner;

    // Deletes the origin; an error is logged, not passed on.
    void DeleteAnchor();

    bool Initialized() const { return _initialized; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowPassthroughRequiredDialog();

    bool _initialized = false;
};

}  // namespace tevrin
