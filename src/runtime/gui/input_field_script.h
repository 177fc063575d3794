// Binds a text field to the virtual keyboard: it selects the keyboard when the field is selected, carries
// out what the keys send, keeps the caret at the end, grows a multi-line field line by line and keeps the
// system's own soft keyboard hidden.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_input_field.h"

namespace tevrin {

class KeyboardManager;

class InputFieldScript : public engine::MonoBehaviour {
  public:
    // Scene values.
    engine::Vector2 _inputFieldDefaultSize{160.0f, 30.0f};  // one line; replaced at start by the real size
    float _multiLiensScaleFactor = 15.0f;                   // height added per extra line
    bool _isHideInvalidCharactersInFileNames = false;

    bool isSelectingText = false;

    engine::Vector2 InputfieldDefaultSize() const { return _inputFieldDefaultSize; }
    void InputfieldDefaultSize(engine::Vector2 size) { _inputFieldDefaultSize = size; }
    ui::TextInputField* GetInputField() const { return _inputField.get(); }
    KeyboardManager* TargetKeyboard() const { return _targetKeyboard.get(); }
    // The field's text; empty without a field.
    std::string Text() const;

    void OnSelected();
    void OnDeselected();
    void PressKey(const std::string& key);
    void Deselect();
    void SelectInput();
    void PutCaretInPosition();
    void ResizeMultiLinesInputField();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    ui::RectTransform* InputFieldRect() const;
    void InsertText(const std::string& text);
    static void ClearSelectedObject();

    engine::Ref<ui::TextInputField> _inputField;
    engine::Ref<KeyboardManager> _targetKeyboard;
    bool _isDeselecting = false;  // releasing the field's focus may call back into OnDeselected
};

}  // namespace tevrin
