/*
 * Finds the camera backgrounds among an object's own components, in component order, without
 * looking at its children.
 */
#include "platform/xr/ar_camera_background.h"

namespace xr {

std::vector<ARCameraBackground*> ar_camera_backgrounds(const engine::GameObject& object) {
    std::vector<ARCameraBackground*> found;
    for (const auto& component : object.components()) {
        // The cast also accepts derived types; components already marked destroyed are passed over
        // although they are still in the list.
        if (auto* background = dynamic_cast<ARCameraBackground*>(component.get());
            background != nullptr && !background->destroyed()) {
            found.push_back(background);
        }
    }
    return found;
}

ARCameraBackground* find_ar_camera_background(const engine::GameObject& object) {
    const auto found = ar_camera_backgrounds(object);
    return found.empty() ? nullptr : found.front();
}

}  // namespace xr
