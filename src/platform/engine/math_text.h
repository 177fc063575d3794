// Vectors and rotations as the engine writes them in log lines: "(x, y, z)" with two decimals, and
// "(x, y, z, w)" with five.
#pragma once

#include <fmt/format.h>

#include <string>

#include "platform/engine/math.h"

namespace engine {

inline std::string to_text(Vector3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

inline std::string to_text(Quaternion q) {
    return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", q.x, q.y, q.z, q.w);
}

}  // namespace engine
