/*
 * Derives normals, bounds and tangents of a triangle mesh from its vertices, indices and texture
 * coordinates, and casts rays against the mesh in world space. Indices are checked when they are
 * set and used unchecked afterwards, so the vertices must not shrink below the largest index. The
 * recalculations are separate calls to repeat after a change, and tangents come after normals
 * because they are built against them.
 */
#include "platform/xr/mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/engine/game_object.h"

namespace xr {

using engine::Vector2;
using engine::Vector3;

void Mesh::set_triangles(std::vector<std::uint32_t> triangles, int /*sub_mesh*/) {
    if (triangles.size() % 3 != 0) {
        throw std::invalid_argument("Triangle index count must be a multiple of 3.");
    }
    // The whole list is checked before it is stored, so a bad one leaves the old triangles in
    // place. The vertices have to be filled in first.
    for (std::uint32_t index : triangles) {
        if (index >= vertices.size()) {
            throw std::out_of_range("Triangle index out of the vertex range.");
        }
    }
    triangles_ = std::move(triangles);
}

void Mesh::recalculate_normals() {
    normals.assign(vertices.size(), Vector3{0.0f});
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const Vector3 a = vertices[triangles_[i]];
        const Vector3 b = vertices[triangles_[i + 1]];
        const Vector3 c = vertices[triangles_[i + 2]];
        // The length of this product is twice the triangle's area, so larger faces weigh more in a
        // shared vertex's normal. With a at the origin, b at (1,0,0) and c at (0,1,0) it is
        // (0,0,1).
        const Vector3 face = glm::cross(b - a, c - a);
        for (std::size_t k = 0; k < 3; ++k) {
            normals[triangles_[i + k]] += face;
        }
    }
    for (Vector3& n : normals) {
        const float length = glm::length(n);
        // A vertex without triangles, or whose faces cancel out, gets a zero normal instead of a
        // division by zero.
        n = length > 1e-12f ? n / length : Vector3{0.0f};
    }
}

void Mesh::recalculate_bounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices.front();
    Vector3 hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Extents are half sizes: x from -1 to 3 gives centre 1 and extent 2.
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::recalculate_tangents() {
    std::vector<Vector3> tan(vertices.size(), Vector3{0.0f});
    std::vector<Vector3> bitan(vertices.size(), Vector3{0.0f});
    // Without one uv per vertex the sums stay zero, and every tangent keeps the default (1,0,0,1).
    if (uv.size() == vertices.size()) {
        for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
            const std::uint32_t ia = triangles_[i], ib = triangles_[i + 1], ic = triangles_[i + 2];
            const Vector3 e1 = vertices[ib] - vertices[ia];
            const Vector3 e2 = vertices[ic] - vertices[ia];
            const Vector2 d1 = uv[ib] - uv[ia];
            const Vector2 d2 = uv[ic] - uv[ia];
            const float det = d1.x * d2.y - d2.x * d1.y;
            // Uvs that lie on one line or point give no direction, and dividing by their
            // determinant would blow up.
            if (std::abs(det) < 1e-12f) {
                continue;
            }
            const float r = 1.0f / det;
            // Solves e1 = t * d1.x + s * d1.y and e2 = t * d2.x + s * d2.y: t points where u
            // grows, s where v grows.
            const Vector3 t = (e1 * d2.y - e2 * d1.y) * r;
            const Vector3 s = (e2 * d1.x - e1 * d2.x) * r;
            for (std::uint32_t index : {ia, ib, ic}) {
                tan[index] += t;
                bitan[index] += s;
            }
        }
    }
    tangents.assign(vertices.size(), engine::Vector4{1.0f, 0.0f, 0.0f, 1.0f});
    // Stops at the shorter list, so with no normals calculated the defaults remain.
    for (std::size_t i = 0; i < vertices.size() && i < normals.size(); ++i) {
        const Vector3 n = normals[i];
        Vector3 t = tan[i] - n * glm::dot(n, tan[i]);  // Gram-Schmidt against the normal
        const float length = glm::length(t);
        if (length < 1e-12f) {
            continue;
        }
        t /= length;
        // The sign tells whether the uvs are mirrored: cross(n, t) * w points to the side of the
        // summed bitangent.
        const float w = glm::dot(glm::cross(n, t), bitan[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = engine::Vector4{t, w};
    }
}

std::optional<engine::RaycastHit> MeshCollider::raycast(const engine::Ray& ray, float max_distance) const {
    if (!shared_mesh) {
        return std::nullopt;
    }
    const Mesh& mesh = *shared_mesh;
    const engine::Transform& t = transform();
    // Unit length makes the computed distance a world distance that can be compared with
    // max_distance, whatever the length of the ray's direction.
    const Vector3 direction = glm::normalize(ray.direction);
    const auto& tris = mesh.triangles();
    std::optional<engine::RaycastHit> best;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vector3 a = t.transform_point(mesh.vertices[tris[i]]);
        const Vector3 b = t.transform_point(mesh.vertices[tris[i + 1]]);
        const Vector3 c = t.transform_point(mesh.vertices[tris[i + 2]]);
        // Möller-Trumbore, both faces.
        const Vector3 e1 = b - a;
        const Vector3 e2 = c - a;
        const Vector3 p = glm::cross(direction, e2);
        const float det = glm::dot(e1, p);
        // Near zero the ray runs parallel to the triangle's plane or the triangle has no area, so
        // there is no single crossing point.
        if (std::abs(det) < 1e-12f) {
            continue;
        }
        const float inv = 1.0f / det;
        const Vector3 s = ray.origin - a;
        const float u = glm::dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) {
            continue;
        }
        const Vector3 q = glm::cross(s, e1);
        const float v = glm::dot(direction, q) * inv;
        // u and v are the weights of b and c, and a has the rest. With u 0.7 and v 0.5 the sum is
        // 1.2, so the point lies outside although each weight alone is in range.
        if (v < 0.0f || u + v > 1.0f) {
            continue;
        }
        const float distance = glm::dot(e2, q) * inv;
        // Skips crossings behind the origin or too far away, and keeps only the nearest; at equal
        // distance the earlier triangle stays.
        if (distance < 0.0f || distance > max_distance || (best && best->distance <= distance)) {
            continue;
        }
        Vector3 normal = glm::normalize(glm::cross(e1, e2));
        if (glm::dot(normal, direction) > 0.0f) {
            normal = -normal;  // the face the ray came from
        }
        engine::RaycastHit hit;
        hit.point = ray.origin + direction * distance;
        hit.normal = normal;
        hit.distance = distance;
        hit.collider = const_cast<MeshCollider*>(this);
        hit.game_object = &game_object();
        best = hit;
    }
    return best;
}

}  // namespace xr
