/*
 * Computes the goal pose from the target alone; the current pose matters only for the rotation
 * that Unmodified keeps.
 */
#include "platform/ui/orbital.h"

namespace ui {

Pose Orbital::solve(const Pose& target, const Pose& current) const {
    const engine::Quaternion yaw = engine::angle_axis(engine::heading(target.rotation), engine::kUp);
    Pose goal;
    goal.position = target.position + target.rotation * local_offset + yaw * world_offset;
    goal.rotation = orientation_type == OrbitalOrientation::YawOnly ? yaw : current.rotation;
    return goal;
}

}  // namespace ui
