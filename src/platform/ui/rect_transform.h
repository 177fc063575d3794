// The rectangle of a UI object: a size around a pivot in the object's local x-y plane, placed by its
// anchored position (the pivot's place in the parent's frame). Pointers hit-test these rectangles.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/physics.h"

namespace ui {

class RectTransform : public engine::Behaviour {
  public:
    engine::Vector2 size() const { return size_; }
    void set_size(engine::Vector2 size) { size_ = size; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }

    // (0, 0) bottom left, (1, 1) top right; the default is the centre.
    engine::Vector2 pivot() const { return pivot_; }
    void set_pivot(engine::Vector2 pivot) { pivot_ = pivot; }

    // The local x and y of the object's transform.
    engine::Vector2 anchored_position() const;
    void set_anchored_position(engine::Vector2 position);

    // Local edges relative to the pivot.
    float left() const { return -pivot_.x * size_.x; }
    float bottom() const { return -pivot_.y * size_.y; }
    float top() const { return (1.0f - pivot_.y) * size_.y; }

    // Bottom left, top left, top right, bottom right, in world space.
    std::array<engine::Vector3, 4> world_corners() const;
    engine::Vector3 world_center() const;
    // The rectangle's point under a world point, in its local frame (z along its normal).
    engine::Vector3 to_local(engine::Vector3 world) const;

    // Scene value: whether pointers stop on this rectangle.
    bool raycast_target = true;

    // The enabled rectangles on active objects, for the pointers' casts.
    static std::vector<RectTransform*> enabled() { return engine::enabled_set<RectTransform>().snapshot(); }
    void OnEnable() override { engine::enabled_set<RectTransform>().add(this); }
    void OnDisable() override { engine::enabled_set<RectTransform>().remove(this); }

    // Where the ray crosses the rectangle's plane ahead of its origin, in the local frame, inside the
    // rectangle or not; none when it runs along the plane or away from it.
    std::optional<engine::Vector2> plane_point(const engine::Ray& ray) const;
    // Where the ray crosses the rectangle's plane inside the rectangle, from either side.
    std::optional<engine::RaycastHit> raycast(const engine::Ray& ray, float max_distance) const;

  private:
    struct Crossing {
        engine::Vector3 world;
        engine::Vector3 local;
        engine::Vector3 normal;  // facing the ray
        float distance;
    };
    std::optional<Crossing> cross_plane(const engine::Ray& ray) const;

    engine::Vector2 size_{100.0f, 100.0f};
    engine::Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace ui
