// A camera component and the main-camera lookup.
#pragma once

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();

    CameraClearFlags clear_flags = CameraClearFlags::Skybox;
    Color background_color{0.19f, 0.30f, 0.47f, 0.0f};
    float near_clip_plane = 0.3f;
    float far_clip_plane = 1000.0f;
};

}  // namespace engine
