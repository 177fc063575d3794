/*
 * Reads the tracked pose once per pass, then lets each enabled solver in turn move the object
 * toward its goal. LateUpdate and snap share place and differ only in whether smoothing is
 * allowed.
 */
#include "platform/ui/solver_handler.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace ui {

float smoothing_share(float delta, float lerp_time) {
    if (lerp_time <= 0.0f) {
        return 1.0f;
    }
    // A frame of 0.02 s with a lerp time of 0.1 s covers 0.2 of the gap that is left; a frame
    // longer than the lerp time stops at 1 and cannot overshoot.
    return std::clamp(delta / lerp_time, 0.0f, 1.0f);
}

const engine::Transform* SolverHandler::tracked_transform() const {
    switch (tracked_target_type) {
        case TrackedObjectType::Head:
            if (engine::Camera* camera = engine::Camera::main()) {
                return &camera->transform();
            }
            return nullptr;
        case TrackedObjectType::CustomOverride:
            return transform_override ? &transform_override->transform() : nullptr;
    }
    return nullptr;
}

void SolverHandler::snap() {
    place(false);
}

void SolverHandler::LateUpdate() {
    place(true);
}

void SolverHandler::place(bool smooth) {
    const engine::Transform* target = tracked_transform();
    if (target == nullptr) {
        return;
    }
    const Pose tracked{target->position(), target->rotation()};
    engine::Transform& own = transform();
    for (Solver* solver : game_object().get_components<Solver>()) {
        if (!solver->is_active_and_enabled()) {
            continue;
        }
        // Read inside the loop, so a solver starts from the pose the one before it left, and the
        // order of the components matters.
        const Pose current{own.position(), own.rotation()};
        const Pose goal = solver->solve(tracked, current);
        const float delta = engine::Time::delta_time();
        const bool smoothed = smooth && solver->smoothing;
        // A share of 1 lands on the goal at once, which is how snap and solvers with smoothing off
        // work.
        const float move = smoothed ? smoothing_share(delta, solver->move_lerp_time) : 1.0f;
        const float turn = smoothed ? smoothing_share(delta, solver->rotate_lerp_time) : 1.0f;
        own.set_position(engine::lerp(current.position, goal.position, move));
        own.set_rotation(engine::slerp(current.rotation, goal.rotation, turn));
    }
}

}  // namespace ui
