/*
 * Eases the panel from its current pose to one in front of the camera. Start, resuming and
 * regaining focus all go through MoveNow, which keeps at most one glide alive. Move runs in two
 * phases, the main glide and a short settling, and asks ComputeTarget for a fresh goal in each
 * frame, so the panel ends where the user looks now and not where they looked at the start.
 */
#include "frontend/managers/smooth_to_user.h"

#include <algorithm>

#include "frontend/managers/panel_view_mode_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/player.h"
#include "platform/engine/time.h"

namespace tevrin {
namespace {

constexpr float kMinimumSpan = 1e-4f;           // seconds; keeps the easing finite for a zero span
constexpr float kStraightAboveOrBelow = 1e-6f;  // squared horizontal distance

// The slope is zero at both ends, so the motion starts and stops gently: 0.25 gives 0.0625 * 2.5 =
// 0.156, and 0.5 gives 0.5.
float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void SmoothToUser::Start() {
    if (engine::Camera* camera = engine::Camera::main()) {
        _cam = &camera->game_object();
    } else if (auto* any = engine::find_object_of_type<engine::Camera>()) {
        _cam = &any->game_object();
    }
    _viewModeManager = get_component<PanelViewModeManager>();
    MoveNow();
}

void SmoothToUser::OnApplicationPause(bool paused) {
    if (!paused) {
        MoveNow();
    }
}

void SmoothToUser::OnApplicationFocus(bool focused) {
    if (focused) {
        MoveNow();
    }
}

void SmoothToUser::MoveNow() {
    if (!_cam) {
        return;
    }
    // A running glide is dropped first, or two would write the panel's pose in the same frame. The
    // new one starts from wherever the panel has got to.
    if (_co) {
        stop_coroutine(_co);
        _co = {};
    }
    _co = start_coroutine(Move());
}

float SmoothToUser::Distance() const {
    return _viewModeManager ? _viewModeManager->CurrentDistance() : DEFAULT_DISTANCE;
}

SmoothToUser::Target SmoothToUser::ComputeTarget() const {
    const engine::Transform& cam = _cam->transform();
    const engine::Vector3 c = cam.position();
    const engine::Vector3 f = cam.forward();
    Target target;
    target.position = c + f * Distance();
    engine::Vector3 facing{c.x - target.position.x, 0.0f, c.z - target.position.z};
    if (glm::dot(facing, facing) < kStraightAboveOrBelow) {
        facing = -f;
    }
    facing = glm::normalize(facing);
    // Facing the user, then turned about: the panel's forward axis points away from the user.
    target.rotation = engine::look_rotation(facing, engine::kUp) * engine::angle_axis(180.0f, engine::kUp);
    // Near mode keeps the panel lower and leaning back, as the user chose it.
    if (_viewModeManager && _viewModeManager->NearInteractionModeEnabled()) {
        PanelViewModeManager::ApplyNearModeOffset(target.position, target.rotation);
    }
    return target;
}

engine::Routine SmoothToUser::Move() {
    engine::Transform& panel = transform();
    const engine::Vector3 p0 = panel.position();
    const engine::Quaternion r0 = panel.rotation();
    float elapsed = 0.0f;
    // A zero Duration skips this phase and leaves the whole way to the settling. The camera is
    // tested again after each wait, since ComputeTarget dereferences it.
    while (elapsed < Duration && _cam) {
        elapsed += engine::Time::delta_time();
        const float t = std::clamp(elapsed / std::max(Duration, kMinimumSpan), 0.0f, 1.0f);
        const Target target = ComputeTarget();
        const float s = SmoothStep(t);
        // Blending from the fixed start pose, not from the last frame's, puts the panel exactly on
        // the target once the weight reaches 1.
        panel.set_position(p0 + (target.position - p0) * s);
        panel.set_rotation(engine::slerp(r0, target.rotation, s));
        co_await engine::NextFrame{};
    }
    if (!(Settle > 0.0f) || !_cam) {
        // Clearing the handle is what makes IsMoving report false.
        _co = {};
        co_return;
    }
    // The second phase starts from the pose just reached and takes up what the head has moved
    // since.
    const engine::Vector3 p1 = panel.position();
    const engine::Quaternion r1 = panel.rotation();
    float u = 0.0f;
    while (true) {
        u += engine::Time::delta_time() / std::max(Settle, kMinimumSpan);
        const Target target = ComputeTarget();
        const float s = SmoothStep(std::clamp(u, 0.0f, 1.0f));
        panel.set_position(p1 + (target.position - p1) * s);
        panel.set_rotation(engine::slerp(r1, target.rotation, s));
        co_await engine::NextFrame{};
        // The end is tested after the wait, so the pose with full weight is set before the routine
        // finishes.
        if (u >= 1.0f || !_cam) {
            _co = {};
            co_return;
        }
    }
}

}  // namespace tevrin
