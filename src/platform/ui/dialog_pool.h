// The dialog pool: owns the dialog template and hands out dialogs, reusing dismissed ones.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/template.h"
#include "platform/ui/dialog.h"

namespace ui {

enum class DialogPoolPolicy {
    DismissExisting,  // a dialog handed out earlier that is still shown is dismissed first
    KeepExisting,     // an open dialog stays; get() answers null while one is shown
};

class DialogPool : public engine::MonoBehaviour {
  public:
    // Scene value: the template of the dialogs (its root carries a Dialog). Empty: a plain dialog object.
    engine::Template dialog_template;

    // A blank dialog, not shown yet; `dialog_template_override` replaces the pool's template for new ones.
    Dialog* get(DialogPoolPolicy policy = DialogPoolPolicy::DismissExisting,
                const engine::Template* dialog_template_override = nullptr);

    // The dialogs handed out that are shown now.
    std::vector<Dialog*> open_dialogs() const;
    std::size_t pooled_count() const;

  private:
    Dialog* make(const engine::Template* from);
    std::vector<engine::Ref<Dialog>> dialogs_;
};

}  // namespace ui
