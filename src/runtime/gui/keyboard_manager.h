// The in-scene keyboard: its keys, shift state, page of additional symbols, the text field it types
// into, its show and close animations, a click sound and a preview of the bound field's text.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/ui/audio_source.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/text_label.h"
#include "runtime/gui/key_button_script.h"

namespace tevrin {

class InputFieldScript;

class KeyboardManager : public engine::MonoBehaviour {
  public:
    // Command words the keys send.
    static constexpr const char* kBackspaceKey = "Backspace";
    static constexpr const char* kEnterKey = "Enter";
    static constexpr const char* kSpaceKey = "Space";
    // Triggers of the panel's animator.
    static constexpr const char* kStayTrigger = "Stay";
    static constexpr const char* kCloseTrigger = "Close";
    // The preview line while no field is bound.
    static constexpr const char* kNoFieldPreview = "|";

    engine::Event<> CloseKeyboard;

    // Scene values.
    std::vector<engine::Ref<KeyButtonScript>> _keyButtonsList;
    bool isShifted = true;
    bool isAdditionalValue = false;
    engine::Ref<ui::AudioSource> buttonPressedSoundSource;
    bool isNotHide = false;
    engine::Ref<ui::TextLabel> _reflectionText;

    // Set by a single-line field whose Enter asks the keyboard to close.
    bool canDeselect = false;

    void SelectInput(InputFieldScript* targetInput, bool isHideInvalidCharactersInFileNames);
    void SelectInput(InputFieldScript* targetInput);
    void DeselectInput(InputFieldScript* targetInput);
    void DeselectKeyboard();
    void PressKey(const std::string& key);
    void PressShift();
    void CheckShift();
    void ShowAdditionalKeys();
    void InitKeyboard();
    void EnableAllKeys();
    void CheckContainInvalidChars();

    // The pointer entering and leaving the keyboard's panel.
    void OnPointerEnter() { _isPressKeyboard = true; }
    void OnPointerExit() { _isPressKeyboard = false; }

    InputFieldScript* TargetInput() const;
    bool IsSelectedInputField() const { return _isSelectedInputField; }
    bool IsHideInvalidCharactersInFileNames() const { return _isHideInvalidCharactersInFileNames; }
    // Child 0: the visible panel with its animator.
    engine::GameObject* Panel() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    engine::Routine SelectionRoutine(engine::Ref<InputFieldScript> targetInput);
    engine::Routine DeselectionRoutine();
    void RunDeselectionStep();
    void Close();
    void FireTrigger(const char* trigger) const;
    void SetRaycasterEnabled(bool enabled);

    engine::Ref<ui::GraphicRaycaster> _graphicRaycaster;
    bool _isHideInvalidCharactersInFileNames = false;
    bool _isSelectedInputField = false;
    engine::Ref<InputFieldScript> _targetInput;
    bool _isPressKeyboard = false;
    // A deselection waits for the end of the frame; hiding the keyboard first must not lose it.
    bool _deselectionPending = false;
};

}  // namespace tevrin
