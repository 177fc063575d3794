/*
 * Turns an object towards the user by yaw alone: Awake settles whom to face, and LateUpdate
 * rebuilds the whole rotation from the horizontal offset.
 */
#include "frontend/managers/face_user_yaw_only.h"

#include "platform/engine/camera.h"
#include "platform/engine/math.h"

namespace tevrin {
namespace {
constexpr float kStraightAboveOrBelow = 1e-4f;  // squared horizontal distance
}

void FaceUserYawOnly::Awake() {
    if (!_user) {
        if (engine::Camera* camera = engine::Camera::main()) {
            _user = &camera->game_object();
        }
    }
}

void FaceUserYawOnly::LateUpdate() {
    if (!_user) {
        return;
    }
    const engine::Vector3 offset = _user->transform().position() - transform().position();
    // Within 0.01 units horizontally (0.01 squared is 1e-4) the offset gives no steady heading, so
    // the last rotation stays.
    if (offset.x * offset.x + offset.z * offset.z < kStraightAboveOrBelow) {
        return;
    }
    engine::Vector3 direction{offset.x, 0.0f, offset.z};
    if (_invert) {
        direction = -direction;
    }
    const float yaw = engine::heading(engine::look_rotation(direction, engine::kUp));
    transform().set_rotation(engine::from_euler({0.0f, yaw + _yawOffset, 0.0f}));
}

}  // namespace tevrin
