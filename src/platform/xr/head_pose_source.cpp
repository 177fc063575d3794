/*
 * Listens to the player's early-frame event while enabled and, at each one, writes the head pose
 * into the main camera's local position and rotation.
 */
#include "platform/xr/head_pose_source.h"

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player.h"

namespace xr {

void HeadPoseSource::OnEnable() {
    early_frame_ = game_object().player().early_frame().connect([this] { move_main_camera(); });
}

void HeadPoseSource::OnDisable() {
    early_frame_.disconnect();
}

void HeadPoseSource::move_main_camera() const {
    // Looked up at every event, so a change of main camera is followed and a frame without one is
    // skipped.
    if (engine::Camera* camera = engine::Camera::main()) {
        const Pose pose = head_pose();
        camera->transform().set_local_position(pose.position);
        camera->transform().set_local_rotation(pose.rotation);
    }
}

}  // namespace xr
