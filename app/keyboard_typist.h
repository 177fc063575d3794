// Types on the in-scene keyboard as a user would: one key press of the desktop pointer at a time,
// switching the shift state and the page of symbols on the way when a character needs it.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/desktop_pointer.h"
#include "runtime/gui/key_button_script.h"
#include "runtime/gui/keyboard_manager.h"

namespace app {

class KeyboardTypist {
  public:
    KeyboardTypist(tevrin::KeyboardManager& keyboard, ui::DesktopPointer& pointer)
        : keyboard_(keyboard), pointer_(pointer) {}

    // The first character of the UTF-8 `text` that no key types, or none when every one has a key.
    std::optional<std::string> untypable(const std::string& text) const;
    // Presses the keys for `text`; false when a key could not be pressed, and failure() says which.
    bool type(const std::string& text);
    // One of the command keys: tevrin::KeyboardManager::kEnterKey or kBackspaceKey.
    bool press_command_key(const std::string& key);
    // Why the last type or press stopped, in one line.
    const std::string& failure() const { return failure_; }

  private:
    struct KeyFor {
        const tevrin::KeyButtonScript* key = nullptr;  // none: the space bar
        bool on_symbols_page = false;
        std::optional<bool> shifted;  // letters only: the shift state that types this case
    };
    std::optional<KeyFor> key_for(const std::string& character) const;
    // Presses the key as a hand would: only when it can be pressed and nothing stands in front of it.
    bool press(const std::string& key_value);
    bool fail(std::string why);

    tevrin::KeyboardManager& keyboard_;
    ui::DesktopPointer& pointer_;
    std::string failure_;
};

}  // namespace app
