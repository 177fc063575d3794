// Position, rotation and scale of a scene object, local to its parent. The world pose is cached and
// recomputed only after this transform, an ancestor or the parent chain changed.
#pragma once

#include "platform/engine/math.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& game_object() const { return owner_; }
    Transform* parent() const;

    Vector3 local_position() const { return local_position_; }
    void set_local_position(Vector3 value) {
        local_position_ = value;
        changed();
    }
    Quaternion local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quaternion value) {
        local_rotation_ = glm::normalize(value);
        changed();
    }
    Vector3 local_scale() const { return local_scale_; }
    void set_local_scale(Vector3 value) {
        local_scale_ = value;
        changed();
    }

    Vector3 position() const;
    void set_position(Vector3 world);
    Quaternion rotation() const;
    void set_rotation(Quaternion world);
    Vector3 lossy_scale() const;
    Vector3 euler_angles() const { return engine::euler_angles(rotation()); }
    void set_euler_angles(Vector3 degrees) { set_rotation(from_euler(degrees)); }

    Vector3 forward() const { return rotation() * kForward; }
    Vector3 right() const { return rotation() * kRight; }
    Vector3 up() const { return rotation() * kUp; }

    Vector3 transform_point(Vector3 local) const;
    Vector3 inverse_transform_point(Vector3 world) const;
    Vector3 transform_direction(Vector3 local) const { return rotation() * local; }
    void look_at(Vector3 world_target, Vector3 world_up = kUp);

    // Marks the cached world pose of this transform and its subtree stale (the parent chain changed).
    void changed();

  private:
    struct World {
        glm::mat4 matrix{1.0f};
        glm::mat4 inverse{1.0f};
        Quaternion rotation = identity();
        Vector3 scale{1.0f};
    };
    const World& world() const;

    GameObject& owner_;
    Vector3 local_position_{0.0f};
    Quaternion local_rotation_ = identity();
    Vector3 local_scale_{1.0f};
    // A clean transform has clean ancestors, so marking can stop at the first stale one.
    mutable World world_;
    mutable bool stale_ = true;
    mutable bool inverse_stale_ = true;
};

}  // namespace engine
