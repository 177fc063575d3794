// The connect button's controller: hands the address field's text to the connection flow.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/text_input_field.h"

namespace tevrin {

class ConnectionManager;

class ConnectionController : public engine::MonoBehaviour {
  public:
    void OnEnable() override;

    // Bound in the scene to the connect button; does nothing without a manager or an address field.
    void ConnectButtonClicked();

    // Scene values; the manager is looked up in the scene when none is set.
    engine::Ref<ConnectionManager> _connectionManager;
    engine::Ref<ui::TextInputField> _ipInputField;
    engine::Ref<ui::PressableButton> _connectButton;
};

}  // namespace tevrin
