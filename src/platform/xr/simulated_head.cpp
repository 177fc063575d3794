/*
 * Builds the head pose with pitch applied before yaw, so turning the head adds no roll.
 */
#include "platform/xr/simulated_head.h"

#include <algorithm>

namespace xr {

Pose SimulatedHead::head_pose() const {
    return {position_, engine::angle_axis(yaw_, engine::kUp) * engine::angle_axis(pitch_, engine::kRight)};
}

void SimulatedHead::set_pitch(float degrees) {
    pitch_ = std::clamp(degrees, -kMaxPitch, kMaxPitch);
}

}  // namespace xr
