/*
 * Tests mesh data and ray casts against a mesh collider. A square helper fills the vertices,
 * texture coordinates and triangles and then has normals, bounds and tangents computed from them.
 * The cast test places that square in the world, so it also covers the object's position and
 * scale.
 */
#include "platform/xr/mesh.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/player_fixture.h"

namespace {

using engine::Ray;
using engine::Vector3;

class MeshTest : public test_support::PlayerFixture {
  protected:
    // A 2 m square in the object's x-z plane, as two triangles.
    static std::shared_ptr<xr::Mesh> square() {
        auto mesh = std::make_shared<xr::Mesh>();
        mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
        mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh->set_triangles({0, 2, 1, 0, 3, 2});
        mesh->recalculate_normals();
        mesh->recalculate_bounds();
        mesh->recalculate_tangents();
        return mesh;
    }
};

TEST_F(MeshTest, NormalsBoundsAndTangentsOfAFlatSquare) {
    const auto mesh = square();
    for (const Vector3& n : mesh->normals) {
        // The absolute value accepts a normal along either direction of y, so the winding of the
        // triangles is not fixed here.
        EXPECT_NEAR(std::abs(n.y), 1.0f, 1e-6f);
    }
    EXPECT_EQ(mesh->bounds().extents, Vector3(1, 0, 1));
    EXPECT_EQ(mesh->bounds().center, Vector3(0, 0, 0));
    for (const auto& t : mesh->tangents) {
        EXPECT_NEAR(t.x, 1.0f, 1e-6f);  // u grows along x
    }
}

TEST_F(MeshTest, TrianglesMustNameExistingVertices) {
    xr::Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three vertices allow indices 0 to 2, so 3 is out of range. Two indices do not make up a
    // triangle, and neither failed call may leave triangles behind.
    EXPECT_THROW(mesh.set_triangles({0, 1, 3}), std::out_of_range);
    EXPECT_THROW(mesh.set_triangles({0, 1}), std::invalid_argument);
    EXPECT_TRUE(mesh.triangles().empty());
}

TEST_F(MeshTest, RaysHitEitherFaceInWorldSpaceAndMissOutsideTheTriangles) {
    auto& object = create("plane");
    // Scaled by 2 and moved, the square covers x from 3 to 7 and z from -2 to 2 at height 1. The
    // first ray starts at height 3, hence the distance of 2.
    object.transform().set_position({5, 1, 0});
    object.transform().set_local_scale({2, 1, 2});
    object.add_component<xr::MeshCollider>().shared_mesh = square();

    auto from_above = engine::raycast(Ray{{6.5f, 3, 1.5f}, {0, -1, 0}});
    ASSERT_TRUE(from_above);
    EXPECT_NEAR(from_above->distance, 2.0f, 1e-5f);
    EXPECT_NEAR(from_above->normal.y, 1.0f, 1e-5f);
    EXPECT_EQ(from_above->game_object.get(), &object);

    auto from_below = engine::raycast(Ray{{4, -2, 0}, {0, 1, 0}});
    ASSERT_TRUE(from_below);
    EXPECT_NEAR(from_below->point.y, 1.0f, 1e-5f);
    // The reported normal faces the side the ray came from, so it is flipped for a hit from below.
    EXPECT_NEAR(from_below->normal.y, -1.0f, 1e-5f);

    EXPECT_FALSE(engine::raycast(Ray{{7.5f, 3, 0}, {0, -1, 0}}));     // past the scaled edge
    EXPECT_FALSE(engine::raycast(Ray{{5, 3, 0}, {0, 1, 0}}));         // pointing away
    EXPECT_FALSE(engine::raycast(Ray{{5, 3, 0}, {0, -1, 0}}, 1.5f));  // too short
}

}  // namespace
