/*
 * Hands out blank dialogs, building one only when no hidden one can be reused. get() first settles
 * the dialogs still open according to the policy, then picks or makes one and resets it. A dialog
 * counts as free whenever it is not shown, so the shown state alone decides what is reused.
 */
#include "platform/ui/dialog_pool.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"

namespace ui {

std::vector<Dialog*> DialogPool::open_dialogs() const {
    std::vector<Dialog*> out;
    for (const auto& d : dialogs_) {
        if (d && d->is_shown()) {
            out.push_back(d.get());
        }
    }
    return out;
}

std::size_t DialogPool::pooled_count() const {
    std::size_t count = 0;
    for (const auto& d : dialogs_) {
        count += (d && !d->is_shown()) ? 1 : 0;
    }
    return count;
}

Dialog* DialogPool::make(const engine::Template* from) {
    engine::GameObject* object = nullptr;
    if (from != nullptr && *from) {
        object = &from->instantiate(&game_object());
    } else {
        object = &game_object().player().create_object("Dialog", &game_object());
    }
    auto* dialog = object->get_component<Dialog>();
    if (dialog == nullptr) {
        dialog = &object->add_component<Dialog>();
    }
    object->set_active(false);
    return dialog;
}

Dialog* DialogPool::get(DialogPoolPolicy policy, const engine::Template* dialog_template_override) {
    // A reference to a destroyed dialog reads as null; dropping those here lets the reuse loop
    // below call is_shown() without a check.
    std::erase_if(dialogs_, [](const auto& d) { return !d; });
    const auto open = open_dialogs();
    if (!open.empty()) {
        if (policy == DialogPoolPolicy::KeepExisting) {
            return nullptr;
        }
        // Walks a separate list, so a dismiss handler that changes dialogs_ does not disturb this
        // loop.
        for (Dialog* dialog : open) {
            dialog->dismiss();
        }
    }
    Dialog* dialog = nullptr;
    // An override skips reuse, since a pooled dialog may come from another template; the dialog it
    // makes still joins the pool.
    if (dialog_template_override == nullptr) {
        for (const auto& d : dialogs_) {
            if (!d->is_shown()) {
                dialog = d.get();
                break;
            }
        }
    }
    if (dialog == nullptr) {
        dialog = make(dialog_template_override != nullptr ? dialog_template_override : &dialog_template);
        dialogs_.emplace_back(dialog);
    }
    dialog->reset();
    return dialog;
}

}  // namespace ui
