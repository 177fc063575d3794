// The keyboard as the menu scene places it: one full layout of letters, digits, the page of symbols,
// Space, Backspace, Enter and Shift, with its panel, preview line, animations and click sound, built as a
// template. The scene instantiates it and positions the result.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "runtime/gui/key_type.h"

namespace tevrin {

class KeyboardManager;
class TevrinVirtualKeyboard;

struct KeyDefinition {
    KeyType type = KeyType::Character;
    std::string value;            // value and normal label
    std::string additionalValue;  // label on the page of symbols; empty: keeps the normal one
};

// The rows of keys, top to bottom, each left to right.
const std::vector<std::vector<KeyDefinition>>& KeyboardRows();

// Names in the built tree.
inline constexpr const char* kKeyboardObjectName = "Virtual Keyboard";
inline constexpr const char* kKeyboardPanelName = "Keyboard Panel";
inline constexpr const char* kKeyboardPreviewName = "Preview";
inline constexpr const char* kKeyClickSoundName = "Key Click";
inline constexpr float kKeyClickLength = 0.08f;       // seconds
inline constexpr float kPanelAnimationLength = 0.2f;  // seconds of "Stay" and "Close"

// Builds the keyboard under `parent`, inactive, so that activation creates it with its scene values in
// place. Its root carries the keyboard and the keyboard holder, which names it as the current keyboard.
engine::GameObject& BuildKeyboard(engine::GameObject* parent = nullptr);

// The template the menu scene instantiates (active).
engine::Template KeyboardTemplate();

}  // namespace tevrin
