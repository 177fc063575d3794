#include "platform/engine/transform.h"

#include "platform/engine/game_object.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* parent = owner_.parent();
    return parent ? &parent->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transform_point(local_position_) : local_position_;
}

void Transform::set_position(Vector3 world) {
    const Transform* p = parent();
    local_position_ = p ? p->inverse_transform_point(world) : world;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * local_rotation_) : local_rotation_;
}

void Transform::set_rotation(Quaternion world) {
    const Transform* p = parent();
    local_rotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vector3 Transform::lossy_scale() const {
    const Transform* p = parent();
    return p ? p->lossy_scale() * local_scale_ : local_scale_;
}

Vector3 Transform::transform_point(Vector3 local) const {
    const Vector3 own = local_position_ + local_rotation_ * (local_scale_ * local);
    const Transform* p = parent();
    return p ? p->transform_point(own) : own;
}

Vector3 Transform::inverse_transform_point(Vector3 world) const {
    const Transform* p = parent();
    const Vector3 in_parent = p ? p->inverse_transform_point(world) : world;
    return (glm::inverse(local_rotation_) * (in_parent - local_position_)) / local_scale_;
}

void Transform::look_at(Vector3 world_target, Vector3 world_up) {
    set_rotation(look_rotation(world_target - position(), world_up));
}

}  // namespace engine
