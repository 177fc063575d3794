// Hands out the one modal dialog shown at a time and remembers it until it is dismissed.
#pragma once

#include "frontend/dialogs/singleton.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_pool.h"

namespace tevrin {

class DialogHandler : public Singleton<DialogHandler> {
  public:
    // Scene value: the pool that owns the dialog template.
    engine::Ref<ui::DialogPool> _pool;

    // A fresh dialog, already the active one; the caller fills and shows it. An open dialog handed out
    // earlier is dismissed first. Null without a pool (a handler made by Instance has none).
    ui::Dialog* Get();
    ui::Dialog* ActiveDialog() const { return _activeDialog.get(); }
    // Dismisses the active dialog, if any.
    void ForceDismiss();

  private:
    void OnDialogDismissed(const ui::DialogDismissedEventArgs& args);

    engine::Ref<ui::Dialog> _activeDialog;
};

}  // namespace tevrin
