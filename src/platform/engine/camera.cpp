/*
 * Asks the current player for the main camera on every call, keeping no pointer.
 */
#include "platform/engine/camera.h"

#include "platform/engine/player.h"

namespace engine {

Camera* Camera::main() {
    return Player::current().main_camera();
}

}  // namespace engine
