// A solver that keeps its object at an offset around the tracked target: a local offset turned with the
// target's heading, plus a world offset, with the orientation its mode asks for.
#pragma once

#include "platform/ui/solver_handler.h"

namespace ui {

enum class OrbitalOrientation {
    YawOnly,     // upright, facing the way the target faces about the vertical axis
    Unmodified,  // the object keeps its rotation
};

class Orbital : public Solver {
  public:
    // Scene values.
    engine::Vector3 local_offset{0.0f};
    engine::Vector3 world_offset{0.0f};
    OrbitalOrientation orientation_type = OrbitalOrientation::YawOnly;

    Pose solve(const Pose& target, const Pose& current) const override;
};

}  // namespace ui
