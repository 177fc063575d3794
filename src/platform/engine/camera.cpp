#include "platform/engine/camera.h"

#include "platform/engine/player.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* camera : find_objects_of_type<Camera>()) {
        if (camera->enabled() && camera->game_object().tag() == kMainCameraTag) {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace engine
