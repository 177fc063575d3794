/*
 * Turns a release into button events: the click and toggle come first, then the base's
 * select_exited.
 */
#include "platform/ui/pressable_button.h"

namespace ui {

void PressableButton::on_released(const PointerEvent& event, bool click) {
    if (!is_active_and_enabled()) {
        return;
    }
    if (click) {
        clicked.invoke();
        if (toggle_mode) {
            force_set_toggled(!toggled_);
            switched.invoke(toggled_);
        }
    }
    Interactable::on_released(event, click);
    // With two pointers pressing, the first release still finds the button selected; only the
    // second fires this event.
    if (!is_selected()) {
        last_select_exited.invoke();
    }
}

void PressableButton::force_set_toggled(bool toggled_state) {
    if (toggled_state == toggled_) {
        return;
    }
    toggled_ = toggled_state;
    if (toggled_) {
        toggled.invoke();
    } else {
        untoggled.invoke();
    }
}

}  // namespace ui
