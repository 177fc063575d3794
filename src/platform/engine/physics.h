// Rays, colliders and ray casts against them, with layers. The pointer path and origin placement share
// these hits.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Collider;

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction = kForward;  // normalised by the cast
    Vector3 point_at(float distance) const { return origin + glm::normalize(direction) * distance; }
};

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal = kUp;
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<GameObject> game_object;
};

// Bit n stands for layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr LayerMask layer_bit(int layer) {
    return LayerMask{1} << layer;
}

class Collider : public Behaviour {
  public:
    // The nearest hit of the ray on this collider within max_distance, in world space.
    virtual std::optional<RaycastHit> raycast(const Ray& ray, float max_distance) const = 0;
};

// An oriented box in the object's local frame, scaled with the object.
class BoxCollider : public Collider {
  public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};
    std::optional<RaycastHit> raycast(const Ray& ray, float max_distance) const override;
};

// Every hit of enabled colliders on active objects whose layer is in the mask, nearest first.
std::vector<RaycastHit> raycast_all(const Ray& ray,
                                    float max_distance = std::numeric_limits<float>::infinity(),
                                    LayerMask mask = kAllLayers);
std::optional<RaycastHit> raycast(const Ray& ray, float max_distance = std::numeric_limits<float>::infinity(),
                                  LayerMask mask = kAllLayers);

}  // namespace engine
