// Triangle meshes for the plane objects of floor detection: the mesh, the filter that holds it and a
// collider that ray casts hit on its triangles.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/physics.h"

namespace xr {

struct Bounds {
    engine::Vector3 center{0.0f};
    engine::Vector3 extents{0.0f};  // half the size
};

class Mesh {
  public:
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;  // channel 0
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector4> tangents;  // w is the bitangent's sign

    // Indices into vertices, three per triangle; throws std::out_of_range for an index past the vertices.
    void set_triangles(std::vector<std::uint32_t> triangles, int sub_mesh = 0);
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    const Bounds& bounds() const { return bounds_; }

    // Area-weighted face normals, averaged per vertex.
    void recalculate_normals();
    void recalculate_bounds();
    // From the texture coordinates; needs normals.
    void recalculate_tangents();

  private:
    std::vector<std::uint32_t> triangles_;
    Bounds bounds_;
};

class MeshFilter : public engine::Behaviour {
  public:
    std::shared_ptr<Mesh> mesh;
};

// Hits the mesh's triangles from either side, in world space.
class MeshCollider : public engine::Collider {
  public:
    std::shared_ptr<Mesh> shared_mesh;
    std::optional<engine::RaycastHit> raycast(const engine::Ray& ray, float max_distance) const override;
};

}  // namespace xr
