/*
 * Translates a click on one key into a call on the keyboard manager and keeps the key's label in
 * step with shift state and symbol page. InitKey has to run first: until then no click is
 * connected and PressButton returns without a manager. The label is more than display, because a
 * character key sends the text it shows; changing the page therefore changes what is typed. The
 * page flag survives hiding, and OnEnable restores the label from it.
 */
#include "runtime/gui/key_button_script.h"

#include "platform/engine/file_names.h"
#include "platform/engine/game_object.h"
#include "runtime/gui/keyboard_manager.h"
#include "runtime/gui/text_case.h"

namespace tevrin {

bool KeyButtonScript::IsEnable() const {
    const ui::PressableButton* button = InteractableComponent();
    return button != nullptr && button->enabled();
}

void KeyButtonScript::InitKey(KeyboardManager* manager) {
    _manager = manager;
    _button = InteractableComponent();
    if (_button) {
        // Replacing the connection ends the earlier one.
        _clickConnection = _button->clicked.connect([this] { PressButton(); });
    }
    SetLabel(keyValue);
}

void KeyButtonScript::OnEnable() {
    // Shown again, the key keeps the page it is on: a label of the other page would send what the
    // page does not hold, and the Shift key stays off while the symbols show.
    if (_manager) {
        SetLabel(LabelForPage());
    }
}

const std::string& KeyButtonScript::LabelForPage() const {
    // A key with value "q" and additional value "[" shows "[" on the symbol page, while "1", which
    // has no additional value, stays "1". The other key types keep their value even if an
    // additional one is set.
    const bool additional = _isShowAdditionalValue && !keyAdditionalValue.empty() &&
                            (keyType == KeyType::Character || keyType == KeyType::AdditionalSymbols);
    return additional ? keyAdditionalValue : keyValue;
}

void KeyButtonScript::PressButton() {
    if (!_manager) {
        return;
    }
    const std::string label = targetTextKey ? targetTextKey->text() : std::string();
    switch (keyType) {
        case KeyType::Character:
            // The case is applied here because SetShiftState changes only the font style: the
            // label text stays "q" while "Q" is shown and sent.
            _manager->PressKey(_isShifted ? ToUpperText(label) : ToLowerText(label));
            return;
        case KeyType::Backspace:
            _manager->PressKey(KeyboardManager::kBackspaceKey);
            return;
        case KeyType::Enter:
            _manager->PressKey(KeyboardManager::kEnterKey);
            return;
        case KeyType::Space:
            _manager->PressKey(KeyboardManager::kSpaceKey);
            return;
        case KeyType::Shift:
            _manager->PressShift();
            return;
        case KeyType::AdditionalSymbols:
            _manager->ShowAdditionalKeys();
            return;
        case KeyType::Emoji:
            return;
    }
}

void KeyButtonScript::SetShiftState(bool isShifted) {
    _isShifted = isShifted;
    if (targetTextKey) {
        targetTextKey->font_style = isShifted ? ui::FontStyle::UpperCase : ui::FontStyle::LowerCase;
    }
}

void KeyButtonScript::ShowAdditionalValue(bool isShowAdditionalValue) {
    _isShowAdditionalValue = isShowAdditionalValue;
    switch (keyType) {
        case KeyType::Shift:
            // Letter case has no use on the symbol page, so Shift is off there and comes back with
            // the letters.
            SetEnable(!isShowAdditionalValue);
            return;
        case KeyType::Character:
        case KeyType::AdditionalSymbols:
            SetLabel(LabelForPage());
            return;
        default:
            return;
    }
}

void KeyButtonScript::CheckContainInvalidChars() {
    if (keyType == KeyType::Enter) {
        return;
    }
    // Works in both directions: a key whose value is allowed is made active again.
    game_object().set_active(!engine::contains_invalid_file_name_chars(keyValue));
}

void KeyButtonScript::SetEnable(bool isEnabled) {
    // Without a button IsEnable is false, so disabling such a key ends here and leaves its
    // collider as it was.
    if (isEnabled == IsEnable()) {
        return;
    }
    if (ui::PressableButton* button = InteractableComponent()) {
        button->set_enabled(isEnabled);
    }
    // The collider follows the button, so that a disabled key does not stay in the way of physics
    // queries.
    if (engine::BoxCollider* collider = BoxCollider()) {
        collider->set_enabled(isEnabled);
    }
}

void KeyButtonScript::UpdateText() {
    SetLabel(keyValue);
}

void KeyButtonScript::SetLabel(const std::string& text) {
    if (targetTextKey) {
        targetTextKey->set_text(text);
    }
}

}  // namespace tevrin
