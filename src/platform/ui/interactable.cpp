/*
 * The default hooks raise the matching public events, so an override that wants listeners to keep
 * hearing them must call the base, as PressableButton does; a drag raises none.
 */
#include "platform/ui/interactable.h"

namespace ui {

void Interactable::on_hover_entered(const PointerEvent& event) {
    hover_entered.invoke(event);
}

void Interactable::on_hover_exited(const PointerEvent& event) {
    hover_exited.invoke(event);
}

void Interactable::on_pressed(const PointerEvent& event) {
    select_entered.invoke(event);
}

void Interactable::on_dragged(const PointerEvent& /*event*/) {}

void Interactable::on_released(const PointerEvent& event, bool /*click*/) {
    select_exited.invoke(event);
}

}  // namespace ui
