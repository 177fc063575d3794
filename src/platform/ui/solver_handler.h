// Follow solvers: a handler that tracks a target (the head, by default) and moves its object, late in
// each frame, to where the object's enabled solvers place it, smoothed over time.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace ui {

enum class TrackedObjectType { Head, CustomOverride };

struct Pose {
    engine::Vector3 position{0.0f};
    engine::Quaternion rotation = engine::identity();
};

// One placement rule; the handler on the same object runs it.
class Solver : public engine::Behaviour {
  public:
    // Scene values: smoothing toward the goal, in seconds to close most of the gap; 0 snaps.
    bool smoothing = true;
    float move_lerp_time = 0.1f;
    float rotate_lerp_time = 0.1f;

    // Where the object should go, given the tracked target's pose.
    virtual Pose solve(const Pose& target, const Pose& current) const = 0;
};

class SolverHandler : public engine::Behaviour {
  public:
    // Scene values.
    TrackedObjectType tracked_target_type = TrackedObjectType::Head;
    engine::Ref<engine::GameObject> transform_override;  // the target of CustomOverride

    // The tracked target's transform: the main camera's for Head; null when there is none.
    const engine::Transform* tracked_transform() const;

    // Puts the object where its enabled solvers place it now, without smoothing: for an object that
    // appears and should be in place at once. Nothing without a tracked target.
    void snap();

    void LateUpdate() override;

  private:
    void place(bool smooth);
};

// A step of smoothing: the share of the way to the goal covered in `delta` seconds.
float smoothing_share(float delta, float lerp_time);

}  // namespace ui
