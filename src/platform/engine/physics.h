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

// The enabled components of one kind on active objects, in the order they were enabled, so that a cast
// walks them and not the whole scene. The component adds itself in OnEnable and leaves in OnDisable.
template <class T>
class EnabledSet {
  public:
    void add(T* item) {
        remove(item);
        items_.emplace_back(item);
    }
    void remove(T* item) {
        std::erase_if(items_, [item](const Ref<T>& ref) { return ref.get() == item || !ref; });
    }
    // The live members now; a member destroyed without OnDisable (its player went away) drops out.
    std::vector<T*> snapshot() {
        std::vector<T*> out;
        out.reserve(items_.size());
        for (const Ref<T>& ref : items_) {
            if (T* item = ref.get()) {
                out.push_back(item);
            }
        }
        return out;
    }

  private:
    std::vector<Ref<T>> items_;
};

// The one set of each kind.
template <class T>
EnabledSet<T>& enabled_set() {
    static EnabledSet<T> set;
    return set;
}

class Collider : public Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;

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
