/*
 * Turns selection events and key names from the virtual keyboard into edits of one text field.
 * Start finds the field and the shared keyboard; OnSelected shows that keyboard and binds it to
 * this field, and OnDeselected releases both and hides it. PressKey is the path of typed input: it
 * edits the text, lets the keyboard reconsider its shift state and leaves the caret at the end.
 * Field and keyboard may each be absent, so the methods test for them before use.
 */
#include "runtime/gui/input_field_script.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/text/utf8.h"
#include "platform/ui/event_system.h"
#include "runtime/gui/keyboard_manager.h"
#include "runtime/gui/tevrin_virtual_keyboard.h"

namespace tevrin {
std::string InputFieldScript::Text() const {
    return _inputField ? _inputField->text() : std::string();
}

ui::RectTransform* InputFieldScript::InputFieldRect() const {
    return get_component<ui::RectTransform>();
}

void InputFieldScript::Start() {
    _inputField = get_component<ui::TextInputField>();
    if (_inputField) {
        // The size is taken before any text makes the field grow; ResizeMultiLinesInputField adds
        // every extra line to this one-line height.
        if (ui::RectTransform* rect = InputFieldRect()) {
            _inputFieldDefaultSize = rect->size();
        }
        _inputField->should_hide_mobile_input = true;
        _inputField->should_hide_soft_keyboard = true;
        _inputField->on_focus_select_all = false;
        _inputField->reset_on_deactivation = false;
        own(_inputField->text_selection.connect(
            [this](const std::string&, int, int) { isSelectingText = true; }));
        own(_inputField->end_text_selection.connect(
            [this](const std::string&, int, int) { isSelectingText = false; }));
    }
    // The holder is created before any field starts; without one the field has no keyboard.
    if (TevrinVirtualKeyboard* holder = TevrinVirtualKeyboard::Instance()) {
        _targetKeyboard = holder->CurrentKeyboardManager;
    }
}

void InputFieldScript::OnEnable() {
    PutCaretInPosition();
}

void InputFieldScript::OnDisable() {
    ClearSelectedObject();
    OnDeselected();
}

void InputFieldScript::PutCaretInPosition() {
    if (_inputField) {
        _inputField->move_text_end(false);
    }
}

void InputFieldScript::OnSelected() {
    if (!_targetKeyboard) {
        return;
    }
    // The keyboard is activated before it is bound to the field and placed, since OnDeselected
    // leaves its object inactive.
    _targetKeyboard->game_object().set_active(true);
    _targetKeyboard->SelectInput(this, _isHideInvalidCharactersInFileNames);
    if (TevrinVirtualKeyboard* holder = TevrinVirtualKeyboard::Instance()) {
        holder->UpdatePosition();
    }
}

void InputFieldScript::OnDeselected() {
    // A keyboard that is already hidden also ends the call here, so deselecting twice, as when
    // Enter is followed by disabling the field, does its work once.
    if (_isDeselecting || !_targetKeyboard || !_targetKeyboard->game_object().active_self()) {
        return;
    }
    _isDeselecting = true;
    _targetKeyboard->DeselectInput(this);
    if (_inputField) {
        _inputField->deactivate_input_field();
    }
    // Hiding the keyboard closes it at once (see KeyboardManager::OnDisable).
    if (_targetKeyboard) {
        _targetKeyboard->game_object().set_active(false);
    }
    _isDeselecting = false;
}

void InputFieldScript::Deselect() {
    if (!_inputField) {
        return;
    }
    // The flag is raised for this one deactivation only. Start leaves it false, so the
    // deactivation in OnDeselected runs without the reset.
    _inputField->reset_on_deactivation = true;
    _inputField->deactivate_input_field();
    _inputField->reset_on_deactivation = false;
}

void InputFieldScript::SelectInput() {
    if (_inputField) {
        _inputField->activate_input_field();
    }
}

void InputFieldScript::PressKey(const std::string& key) {
    PutCaretInPosition();
    if (key == KeyboardManager::kSpaceKey) {
        InsertText(" ");
    } else if (key == KeyboardManager::kBackspaceKey) {
        if (_inputField) {
            _inputField->send_backspace();
            // The deleted character may have been a line break, so the height is computed again.
            if (_inputField->is_multi_line()) {
                ResizeMultiLinesInputField();
            }
        }
    } else if (key == KeyboardManager::kEnterKey) {
        if (_inputField && _inputField->is_multi_line()) {
            InsertText("\n");
            ResizeMultiLinesInputField();
        } else {
            if (_targetKeyboard) {
                // Set before OnDeselected, which calls the keyboard's DeselectInput. By the time
                // the selection is cleared the keyboard is hidden, so a deselect event from that
                // ends at the first check of OnDeselected.
                _targetKeyboard->canDeselect = true;
            }
            OnDeselected();
            ClearSelectedObject();
        }
    } else {
        InsertText(key);
    }
    if (_targetKeyboard) {
        _targetKeyboard->CheckShift();
    }
    PutCaretInPosition();
    // The field keeps the focus while its keys are typed: taking it here would end the edit after every
    // key, and whatever listens to the end of editing would take a partial text.
}

void InputFieldScript::InsertText(const std::string& text) {
    if (!_inputField) {
        return;
    }
    // Removes the selected text first, so that the new text takes its place.
    if (isSelectingText) {
        _inputField->send_backspace();
    }
    // Copied only after the backspace; an earlier copy would bring the deleted text back through
    // set_text. The caret is then converted to a byte position: in "é1" caret 2 is byte 3, because
    // "é" takes two bytes in UTF-8.
    std::string next = _inputField->text();
    // The caret counts characters as the field does.
    next.insert(text::utf8::byte_offset(next, _inputField->caret_position()), text);
    _inputField->set_text(std::move(next));
}

void InputFieldScript::ResizeMultiLinesInputField() {
    ui::RectTransform* rect = InputFieldRect();
    if (!_inputField || rect == nullptr) {
        return;
    }
    const std::string& text = _inputField->text();
    // Lines are line breaks plus one, so empty text counts as one line and keeps the default
    // height. With a height of 30 and a factor of 15, "a\nb\nc" has three lines and gives 30 + 15
    // * 2 = 60.
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    rect->set_size(
        {_inputFieldDefaultSize.x, _inputFieldDefaultSize.y + _multiLiensScaleFactor * (lines - 1.0f)});
}

void InputFieldScript::ClearSelectedObject() {
    if (ui::EventSystem* events = ui::EventSystem::current()) {
        events->set_selected_game_object(nullptr);
    }
}

}  // namespace tevrin
