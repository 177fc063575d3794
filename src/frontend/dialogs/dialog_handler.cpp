#include "frontend/dialogs/dialog_handler.h"

namespace tevrin {

ui::Dialog* DialogHandler::Get() {
    if (!_pool) {
        return nullptr;
    }
    ui::Dialog* dialog = _pool->get(ui::DialogPoolPolicy::DismissExisting, nullptr);
    if (dialog == nullptr) {
        return nullptr;
    }
    _activeDialog = dialog;
    // The dialog may outlive this handler: the subscription ends with the handler.
    own(dialog->OnDismissed.connect(
        [this](const ui::DialogDismissedEventArgs& args) { OnDialogDismissed(args); }));
    return dialog;
}

void DialogHandler::ForceDismiss() {
    if (ui::Dialog* dialog = _activeDialog.get()) {
        dialog->dismiss();
    }
}

void DialogHandler::OnDialogDismissed(const ui::DialogDismissedEventArgs& /*args*/) {
    // Whichever dialog was dismissed.
    _activeDialog.reset();
}

}  // namespace tevrin
