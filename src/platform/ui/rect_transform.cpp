/*
 * Places a flat rectangle in the world and tests rays against it. The rectangle lies in its
 * transform's local plane at z 0, spanning size_ from left() and bottom(). Both plane_point() and
 * raycast() build on cross_plane(), but only raycast() applies the distance limit and the
 * rectangle's bounds, so plane_point() also answers for points beside the rectangle.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/engine/game_object.h"

namespace ui {

engine::Vector2 RectTransform::anchored_position() const {
    const engine::Vector3 local = transform().local_position();
    return {local.x, local.y};
}

void RectTransform::set_anchored_position(engine::Vector2 position) {
    const engine::Vector3 local = transform().local_position();
    // Keeps the local z, so moving the element within its plane does not change its depth.
    transform().set_local_position({position.x, position.y, local.z});
}

std::array<engine::Vector3, 4> RectTransform::world_corners() const {
    const engine::Transform& t = transform();
    const float l = left();
    const float b = bottom();
    const float r = l + size_.x;
    const float u = b + size_.y;
    // The order is bottom left, top left, top right, bottom right in local axes.
    return {t.transform_point({l, b, 0.0f}), t.transform_point({l, u, 0.0f}), t.transform_point({r, u, 0.0f}),
            t.transform_point({r, b, 0.0f})};
}

engine::Vector3 RectTransform::world_center() const {
    return transform().transform_point({left() + size_.x * 0.5f, bottom() + size_.y * 0.5f, 0.0f});
}

engine::Vector3 RectTransform::to_local(engine::Vector3 world) const {
    return transform().inverse_transform_point(world);
}

std::optional<RectTransform::Crossing> RectTransform::cross_plane(const engine::Ray& ray) const {
    // Normalized so that the distance below is a length in world units, comparable with
    // max_distance.
    const engine::Vector3 direction = glm::normalize(ray.direction);
    const engine::Vector3 normal = transform().forward();
    const float facing = glm::dot(direction, normal);
    if (std::abs(facing) < 1e-6f) {
        return std::nullopt;  // the ray runs along the plane
    }
    // A ray from the origin along +z, meeting a plane at z 2 whose normal is +z, has facing 1 and
    // distance 2. A negative distance means the plane lies behind the ray's origin.
    const float distance = glm::dot(transform().position() - ray.origin, normal) / facing;
    if (distance < 0.0f) {
        return std::nullopt;
    }
    const engine::Vector3 point = ray.origin + direction * distance;
    // The normal is flipped when needed to point against the ray, so the rectangle can be hit from
    // both sides.
    return Crossing{point, to_local(point), facing > 0.0f ? -normal : normal, distance};
}

std::optional<engine::Vector2> RectTransform::plane_point(const engine::Ray& ray) const {
    const auto crossing = cross_plane(ray);
    return crossing ? std::optional<engine::Vector2>({crossing->local.x, crossing->local.y}) : std::nullopt;
}

std::optional<engine::RaycastHit> RectTransform::raycast(const engine::Ray& ray, float max_distance) const {
    const auto crossing = cross_plane(ray);
    if (!crossing || crossing->distance > max_distance) {
        return std::nullopt;
    }
    const float l = left();
    const float b = bottom();
    const engine::Vector3 local = crossing->local;
    // The edges count as inside: with l at -1 and a width of 2, x at exactly 1 still hits.
    if (local.x < l || local.x > l + size_.x || local.y < b || local.y > b + size_.y) {
        return std::nullopt;
    }
    engine::RaycastHit hit;
    hit.point = crossing->world;
    hit.normal = crossing->normal;
    hit.distance = crossing->distance;
    hit.game_object = &game_object();
    return hit;
}

}  // namespace ui
