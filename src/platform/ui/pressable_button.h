// A pressable button: click and select-exit events, and an optional toggled state.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace ui {

class PressableButton : public engine::MonoBehaviour {
  public:
    // Scene value: a click flips the toggled state.
    bool toggle_mode = false;

    // A full press and release: clicked, the toggle flip when in toggle mode, then last_select_exited.
    // Ignored while the button is not active and enabled.
    void click();

    bool is_toggled() const { return toggled_; }
    // Sets the toggled state; toggled / untoggled fire only when the state changes.
    void force_set_toggled(bool toggled);

    engine::Event<> clicked;
    engine::Event<> last_select_exited;
    engine::Event<> toggled;
    engine::Event<> untoggled;

  private:
    bool toggled_ = false;
};

}  // namespace ui
