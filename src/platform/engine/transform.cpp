/*
 * Computes world poses on demand from the local values. A change only marks the subtree stale; the
 * next read climbs to the nearest clean ancestor and rebuilds the poses on the way back down.
 * World-space setters convert their value into the parent's space and go through the local
 * setters, which do the marking.
 */
#include "platform/engine/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* parent = owner_.parent();
    return parent ? &parent->transform() : nullptr;
}

void Transform::changed() {
    // Everything below a stale transform is stale already, since world() refreshes the parents
    // before it clears a child's flag.
    if (stale_) {
        return;
    }
    stale_ = true;
    for (GameObject* child : owner_.children()) {
        child->transform().changed();
    }
}

const Transform::World& Transform::world() const {
    if (!stale_) {
        return world_;
    }
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // (1,0,0), the local point (1,0,0) lands at (3,0,0).
    const glm::mat4 local = glm::scale(
        glm::translate(glm::mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_), local_scale_);
    if (const Transform* p = parent()) {
        const World& up = p->world();
        world_.matrix = up.matrix * local;
        world_.rotation = glm::normalize(up.rotation * local_rotation_);
        world_.scale = up.scale * local_scale_;
    } else {
        world_.matrix = local;
        world_.rotation = local_rotation_;
        world_.scale = local_scale_;
    }
    stale_ = false;
    // The inverse is left for inverse_transform_point to compute, so poses that are only read
    // forward don't pay for it.
    inverse_stale_ = true;
    return world_;
}

Vector3 Transform::position() const {
    return Vector3(world().matrix[3]);
}

void Transform::set_position(Vector3 world_position) {
    const Transform* p = parent();
    set_local_position(p ? p->inverse_transform_point(world_position) : world_position);
}

Quaternion Transform::rotation() const {
    return world().rotation;
}

void Transform::set_rotation(Quaternion world_rotation) {
    const Transform* p = parent();
    set_local_rotation(p ? glm::inverse(p->rotation()) * world_rotation : world_rotation);
}

Vector3 Transform::lossy_scale() const {
    return world().scale;
}

Vector3 Transform::transform_point(Vector3 local) const {
    return Vector3(world().matrix * Vector4(local, 1.0f));
}

Vector3 Transform::inverse_transform_point(Vector3 world_point) const {
    // Must come before the flag test, because refreshing the pose is what marks the inverse stale.
    const World& w = world();
    if (inverse_stale_) {
        world_.inverse = glm::inverse(w.matrix);
        inverse_stale_ = false;
    }
    return Vector3(world_.inverse * Vector4(world_point, 1.0f));
}

void Transform::look_at(Vector3 world_target, Vector3 world_up) {
    set_rotation(look_rotation(world_target - position(), world_up));
}

}  // namespace engine
