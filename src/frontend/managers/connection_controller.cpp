/*
 * Passes the address field's text to the connection manager on a click, using the scene's manager
 * or one looked up when the component is enabled.
 */
#include "frontend/managers/connection_controller.h"

#include "frontend/managers/connection_manager.h"
#include "platform/engine/player.h"

namespace tevrin {

void ConnectionController::OnEnable() {
    if (!_connectionManager) {
        _connectionManager = engine::find_object_of_type<ConnectionManager>();
    }
}

void ConnectionController::ConnectButtonClicked() {
    if (_connectionManager && _ipInputField) {
        _connectionManager->Connect(_ipInputField->text());
    }
}

}  // namespace tevrin
