// One key of the virtual keyboard: its type, value and labels, and what a press of its button sends.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/physics.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/text_label.h"
#include "runtime/gui/key_type.h"

namespace tevrin {

class KeyboardManager;

class KeyButtonScript : public engine::MonoBehaviour {
  public:
    // Scene values.
    KeyType keyType = KeyType::Character;
    std::string keyValue;
    std::string keyAdditionalValue;  // empty: the key keeps its label on the page of additional symbols
    engine::Ref<ui::TextLabel> targetTextKey;

    ui::PressableButton* InteractableComponent() const { return get_component<ui::PressableButton>(); }
    engine::BoxCollider* BoxCollider() const { return get_component<engine::BoxCollider>(); }
    bool IsEnable() const;
    void IsEnable(bool isEnabled) { SetEnable(isEnabled); }

    // Binds the key to its keyboard; a key initialised twice still has one click listener.
    void InitKey(KeyboardManager* manager);
    void PressButton();
    void SetShiftState(bool isShifted);
    void ShowAdditionalValue(bool isShowAdditionalValue);
    // Hides the key when its value holds a character file names may not contain (never the Enter key).
    void CheckContainInvalidChars();
    void SetEnable(bool isEnabled);
    void UpdateText();

    bool IsShifted() const { return _isShifted; }

    void OnEnable() override;

  private:
    void SetLabel(const std::string& text);
    // The label of the page the key is on.
    const std::string& LabelForPage() const;

    engine::Ref<ui::PressableButton> _button;
    bool _isShifted = false;
    bool _isShowAdditionalValue = false;
    engine::Ref<KeyboardManager> _manager;
    engine::Connection _clickConnection;
};

}  // namespace tevrin
