// The AR camera-background component: on the main camera's object it shows the passthrough image.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace xr {

class ARCameraBackground : public engine::Behaviour {
  public:
    ARCameraBackground() { set_name("ARCameraBackground"); }
};

// The components on this object, also those whose destroy was asked for this frame: one is only gone once
// the engine has removed it at the end of the frame.
std::vector<ARCameraBackground*> ar_camera_backgrounds(const engine::GameObject& object);
ARCameraBackground* find_ar_camera_background(const engine::GameObject& object);

}  // namespace xr
