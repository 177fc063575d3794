// A solver that keeps its object at an offset around the tracked target, as a follow-the-user solver
// does: a local offset turned with the target's full rotation, plus a world offset turned with the
// target's heading only (so an object ahead stays ahead, and level, as the target turns), with the
// orientation its mode asks for.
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
