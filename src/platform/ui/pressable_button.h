// A pressable button: clicked and last-select-exited events, and an optional toggled state. Pointers press
// it through the event system; keyboard keys are pressable buttons too.
#pragma once

#include "platform/engine/event.h"
#include "platform/ui/interactable.h"

namespace ui {

class PressableButton : public Interactable {
  public:
    // Scene value: a click flips the toggled state.
    bool toggle_mode = false;

    bool is_toggled() const { return toggled_; }
    // Sets the toggled state; toggled / untoggled fire only when the state changes.
    void force_set_toggled(bool toggled);

    engine::Event<> clicked;
    engine::Event<> last_select_exited;
    engine::Event<> toggled;
    engine::Event<> untoggled;
    // A switch flipped by a click, with its new state; forced sets do not fire it, so a control that
    // shows a stored value does not report it back as the user's choice.
    engine::Event<bool> switched;

  protected:
    // A click while active and enabled: clicked, the toggle flip in toggle mode; then, once the last
    // pointer has let go, last_select_exited.
    void on_released(const PointerEvent& event, bool click) override;

  private:
    bool toggled_ = false;
};

}  // namespace ui
