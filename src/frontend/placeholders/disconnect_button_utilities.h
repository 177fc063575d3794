// Holds the menu's disconnect button and the client manager for the scene; it has no behaviour.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/pressable_button.h"
#include "runtime/client/core/tevrin_client_manager.h"

namespace tevrin {

class DisconnectButtonUtilities : public engine::MonoBehaviour {
  public:
    // Scene values.
    engine::Ref<ui::PressableButton> DisconnectButton;
    engine::Ref<TevrinClientManager> ClientManager;

    void Start() override {}
};

}  // namespace tevrin
