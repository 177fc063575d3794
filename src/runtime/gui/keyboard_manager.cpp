#include "runtime/gui/keyboard_manager.h"

#include "platform/ui/animator.h"
#include "runtime/gui/input_field_script.h"

namespace tevrin {

InputFieldScript* KeyboardManager::TargetInput() const {
    return _targetInput.get();
}

engine::GameObject* KeyboardManager::Panel() const {
    const auto& children = game_object().children();
    return children.empty() ? nullptr : children.front();
}

void KeyboardManager::Start() {
    InitKeyboard();
    _graphicRaycaster = game_object().get_component_in_children<ui::GraphicRaycaster>(true);
    if (!isNotHide) {
        SetRaycasterEnabled(false);
        if (engine::GameObject* panel = Panel()) {
            panel->set_active(false);
        }
    }
}

void KeyboardManager::Update() {
    if (_reflectionText) {
        _reflectionText->set_text(_targetInput ? _targetInput->Text() : std::string(kNoFieldPreview));
    }
}

void KeyboardManager::OnDisable() {
    // The keyboard is being hidden: a deselection asked for in this frame would be lost with the
    // routine, leaving a stale field bound, so the keyboard closes now instead.
    if (_deselectionPending || _isSelectedInputField) {
        _deselectionPending = false;
        canDeselect = false;
        Close();
    }
}

void KeyboardManager::InitKeyboard() {
    for (const auto& key : _keyButtonsList) {
        if (key) {
            key->InitKey(this);
        }
    }
    CheckContainInvalidChars();
}

void KeyboardManager::SelectInput(InputFieldScript* targetInput, bool isHideInvalidCharactersInFileNames) {
    if (_targetInput == targetInput) {
        return;
    }
    if (_isHideInvalidCharactersInFileNames) {
        EnableAllKeys();
    }
    _isHideInvalidCharactersInFileNames = isHideInvalidCharactersInFileNames;
    start_coroutine(SelectionRoutine(targetInput));
}

void KeyboardManager::SelectInput(InputFieldScript* targetInput) {
    SelectInput(targetInput, _isHideInvalidCharactersInFileNames);
}

engine::Routine KeyboardManager::SelectionRoutine(engine::Ref<InputFieldScript> targetInput) {
    co_await engine::EndOfFrame{};
    _targetInput = targetInput;
    _isSelectedInputField = true;
    if (!isNotHide) {
        if (engine::GameObject* panel = Panel()) {
            if (panel->active_self()) {
                FireTrigger(kStayTrigger);
            } else {
                panel->set_active(true);
            }
        }
        SetRaycasterEnabled(true);
    }
    CheckShift();
    CheckContainInvalidChars();
}

void KeyboardManager::DeselectInput(InputFieldScript* /*targetInput*/) {
    if (canDeselect || _isSelectedInputField) {
        _deselectionPending = true;
        start_coroutine(DeselectionRoutine());
    }
}

engine::Routine KeyboardManager::DeselectionRoutine() {
    co_await engine::EndOfFrame{};
    RunDeselectionStep();
}

void KeyboardManager::RunDeselectionStep() {
    _deselectionPending = false;
    if (canDeselect) {
        Close();
        canDeselect = false;
    } else if (!_isPressKeyboard) {
        Close();
    } else if (_targetInput) {
        // The pointer is on the keyboard: the focus goes back to the field.
        _targetInput->SelectInput();
    }
}

void KeyboardManager::Close() {
    if (!isNotHide) {
        FireTrigger(kCloseTrigger);
        SetRaycasterEnabled(false);
    }
    _isSelectedInputField = false;
    engine::Ref<InputFieldScript> target = _targetInput;
    if (target) {
        target->Deselect();
    }
    _targetInput.reset();
}

void KeyboardManager::DeselectKeyboard() {
    if (!isNotHide) {
        FireTrigger(kCloseTrigger);
        SetRaycasterEnabled(false);
        CloseKeyboard.invoke();
    }
    _targetInput.reset();
    _isSelectedInputField = false;
}

void KeyboardManager::PressKey(const std::string& key) {
    if (buttonPressedSoundSource) {
        buttonPressedSoundSource->stop();
        buttonPressedSoundSource->play();
    }
    if (_targetInput) {
        _targetInput->PressKey(key);
    } else if (key == kEnterKey) {
        DeselectKeyboard();
    }
}

void KeyboardManager::PressShift() {
    isShifted = !isShifted;
    for (const auto& key : _keyButtonsList) {
        if (key && key->keyType == KeyType::Character) {
            key->SetShiftState(isShifted);
        }
    }
}

void KeyboardManager::CheckShift() {
    if (!_targetInput) {
        return;
    }
    const bool empty = _targetInput->Text().empty();
    if (isShifted != empty) {
        PressShift();
    }
}

void KeyboardManager::ShowAdditionalKeys() {
    isAdditionalValue = !isAdditionalValue;
    for (const auto& key : _keyButtonsList) {
        if (key) {
            key->ShowAdditionalValue(isAdditionalValue);
        }
    }
}

void KeyboardManager::EnableAllKeys() {
    if (!_isHideInvalidCharactersInFileNames) {
        return;
    }
    for (const auto& key : _keyButtonsList) {
        if (key) {
            key->game_object().set_active(true);
        }
    }
}

void KeyboardManager::CheckContainInvalidChars() {
    if (!_isHideInvalidCharactersInFileNames) {
        return;
    }
    for (const auto& key : _keyButtonsList) {
        if (key) {
            key->CheckContainInvalidChars();
        }
    }
}

void KeyboardManager::FireTrigger(const char* trigger) const {
    if (engine::GameObject* panel = Panel()) {
        if (auto* animator = panel->get_component<ui::Animator>()) {
            animator->set_trigger(trigger);
        }
    }
}

void KeyboardManager::SetRaycasterEnabled(bool enabled) {
    if (_graphicRaycaster) {
        _graphicRaycaster->set_enabled(enabled);
    }
}

}  // namespace tevrin
