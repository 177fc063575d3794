// Turns its object about the vertical axis, late in each frame, so that it keeps facing the user.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace tevrin {

class FaceUserYawOnly : public engine::MonoBehaviour {
  public:
    // Scene values.
    engine::Ref<engine::GameObject> _user;  // the main camera's when unset
    bool _invert = false;                   // face away instead
    float _yawOffset = 0.0f;                // degrees added to the yaw

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace tevrin
