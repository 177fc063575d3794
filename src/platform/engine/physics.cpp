/*
 * Casts rays against the enabled colliders of the current player. Colliders enter and leave one
 * shared set as they are enabled and disabled; raycast_all filters that set, asks each remaining
 * collider for its own hit and sorts the results, and raycast takes the first.
 */
#include "platform/engine/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/player.h"

namespace engine {

void Collider::OnEnable() {
    enabled_set<Collider>().add(this);
}

void Collider::OnDisable() {
    enabled_set<Collider>().remove(this);
}

// Clips the ray against the three pairs of faces and keeps the span inside all of them. For a unit
// box at the origin and a ray from (0, 0, -5) along +z, the z faces give 4.5 and 5.5, so the hit
// is at distance 4.5.
std::optional<RaycastHit> BoxCollider::raycast(const Ray& ray, float max_distance) const {
    const Transform& t = transform();
    const Vector3 direction = glm::normalize(ray.direction);
    // Into the box's frame, where it is axis aligned; the scale goes into the half extents.
    const Quaternion inverse = glm::inverse(t.rotation());
    const Vector3 scale = t.lossy_scale();
    const Vector3 origin = inverse * (ray.origin - t.position());
    // Only rotated, never scaled, so the direction stays unit length and the distances below are
    // world distances.
    const Vector3 dir = inverse * direction;
    const Vector3 box_center = center * scale;
    const Vector3 half = glm::abs(size * scale) * 0.5f;
    float near_t = -std::numeric_limits<float>::infinity();
    float far_t = std::numeric_limits<float>::infinity();
    int near_axis = 0;
    float near_sign = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = box_center[axis] - half[axis];
        const float hi = box_center[axis] + half[axis];
        // Parallel to this pair of faces: dividing would blow up, and the ray either lies between
        // them all the way or misses.
        if (std::abs(dir[axis]) < 1e-8f) {
            if (origin[axis] < lo || origin[axis] > hi) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (lo - origin[axis]) / dir[axis];
        float t1 = (hi - origin[axis]) / dir[axis];
        float sign = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        // The ray is inside the box only after entering the last pair of faces and before leaving
        // the first.
        if (t0 > near_t) {
            near_t = t0;
            near_axis = axis;
            near_sign = sign;
        }
        far_t = std::min(far_t, t1);
        if (near_t > far_t) {
            return std::nullopt;
        }
    }
    // A ray that starts inside the box hits it where it leaves.
    const float distance = near_t >= 0.0f ? near_t : far_t;
    // A negative distance means the whole box lies behind the origin.
    if (distance < 0.0f || distance > max_distance) {
        return std::nullopt;
    }
    Vector3 local_normal{0.0f};
    local_normal[near_axis] = near_t >= 0.0f ? near_sign : -near_sign;
    RaycastHit hit;
    hit.distance = distance;
    hit.point = ray.origin + direction * distance;
    hit.normal = glm::normalize(t.rotation() * local_normal);
    hit.collider = const_cast<BoxCollider*>(this);
    hit.game_object = &game_object();
    return hit;
}

std::vector<RaycastHit> raycast_all(const Ray& ray, float max_distance, LayerMask mask) {
    std::vector<RaycastHit> hits;
    const Player* player = Player::current_or_null();
    for (Collider* collider : enabled_set<Collider>().snapshot()) {
        // The set is shared by all players, so colliders of other players are skipped; with no
        // current player nothing matches.
        if (&collider->game_object().player() != player || !collider->is_active_and_enabled() ||
            (mask & layer_bit(collider->game_object().layer())) == 0) {
            continue;
        }
        if (auto hit = collider->raycast(ray, max_distance)) {
            hits.push_back(*hit);
        }
    }
    // Stable, so hits at equal distance keep the order in which their colliders were enabled.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> raycast(const Ray& ray, float max_distance, LayerMask mask) {
    auto hits = raycast_all(ray, max_distance, mask);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

}  // namespace engine
