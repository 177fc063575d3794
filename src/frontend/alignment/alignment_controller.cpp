#include "frontend/alignment/alignment_controller.h"

#include <exception>
#include <string>

#include "frontend/dialogs/dialog_handler.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/player.h"
#include "platform/ui/dialog.h"

namespace tevrin {

namespace {

// A button's action or a call made when the page is hidden: an error ends it and is logged, as an
// unhandled error of that action, instead of leaving through the engine's event or lifecycle call.
template <class Fn>
void RunLogged(const char* operation, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Log::error(std::string(AlignmentController::LOG_ACTION_FAILED) + operation + ": " + e.what());
    }
}

}  // namespace

void AlignmentController::Awake() {
    _alignmentManager = engine::find_object_of_type<AlignmentManager>();
    _toastSpawner = engine::find_object_of_type<ToastSpawner>();
    _dataControllerSettings = engine::find_object_of_type<DataControllerSettings>();
    _activePageHandler = engine::find_object_of_type<ActivePageHandler>();
    _initialized = true;
}

void AlignmentController::Start() {
    if (_buttonStartAlignment) {
        own(_buttonStartAlignment->clicked.connect([this] {
            RunLogged("StartSettingOriginIfPossible", [this] {
                if (_alignmentManager) {
                    _alignmentManager->StartSettingOriginIfPossible();
                }
            });
        }));
    }
    if (_buttonStartNativeCapture) {
        own(_buttonStartNativeCapture->clicked.connect([this] {
            RunLogged("LoadSavedAnchor", [this] {
                if (_alignmentManager) {
                    _alignmentManager->LoadSavedAnchor(false);
                }
            });
        }));
    }
    if (_buttonDeleteAnchor) {
        own(_buttonDeleteAnchor->clicked.connect([this] { DeleteAnchor(); }));
    }
}

void AlignmentController::DeleteAnchor() {
    TEVRIN_ASSERT_MAIN_THREAD();
    RunLogged("DeleteAnchor", [this] {
        if (_alignmentManager) {
            _alignmentManager->ResetAnchorAsync();
        }
    });
}

void AlignmentController::OnEnable() {
    if (!_initialized) {
        return;
    }
    if (_toastSpawner) {
        _toastSpawner->set_enabled(true);
    }
    if (!_dataControllerSettings) {
        engine::Log::warning(LOG_NO_SETTINGS_CONTROLLER);
        return;
    }
    if (_dataControllerSettings->SetPassthroughMode(true)) {
        return;
    }
    engine::Log::error(LOG_PASSTHROUGH_FAILED);
    ShowPassthroughRequiredDialog();
}

void AlignmentController::ShowPassthroughRequiredDialog() {
    DialogHandler* handler = DialogHandler::Instance();
    ui::Dialog* dialog = handler != nullptr ? handler->Get() : nullptr;
    if (dialog == nullptr) {
        return;  // no dialog service in this scene: the error line above is all the user gets
    }
    const engine::Ref<AlignmentController> self(this);
    dialog->set_header(PASSTHROUGH_REQUIRED_HEADER);
    dialog->set_body(PASSTHROUGH_REQUIRED_BODY);
    dialog->set_neutral(PASSTHROUGH_REQUIRED_BUTTON, [self](const ui::DialogButtonEventArgs&) {
        AlignmentController* controller = self.get();
        if (controller != nullptr && controller->_activePageHandler) {
            controller->_activePageHandler->ActivatePage(HOME_PAGE_INDEX);
        }
    });
    dialog->show();
}

void AlignmentController::OnDisable() {
    if (!_initialized) {
        return;
    }
    if (_toastSpawner) {
        _toastSpawner->set_enabled(false);
    }
    if (_dataControllerSettings) {
        _dataControllerSettings->RestorePassthroughFromSettings();
    }
    if (_alignmentManager) {
        RunLogged("CancelSettingOrigin", [this] { _alignmentManager->CancelSettingOrigin(); });
    }
}

}  // namespace tevrin
