// A position and a rotation, as the XR runtime hands them over.
#pragma once

#include "platform/engine/math.h"

namespace xr {

struct Pose {
    engine::Vector3 position{0.0f};
    engine::Quaternion rotation = engine::identity();
};

}  // namespace xr
