/*
 * Casts rays at box colliders in a live scene and checks the order, distance and normal of the
 * hits and which colliders are passed over. Each test places its colliders with box(), which
 * returns the component for further changes.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/player_fixture.h"

namespace {

class PhysicsTest : public test_support::PlayerFixture {
  protected:
    engine::BoxCollider& box(const std::string& name, engine::Vector3 position, int layer = 0) {
        auto& object = create(name);
        object.transform().set_position(position);
        object.set_layer(layer);
        return object.add_component<engine::BoxCollider>();
    }
};

TEST_F(PhysicsTest, HitsComeNearestFirstWithThePointAndNormalOfTheFaceStruck) {
    box("far", {0, 0, 10});
    box("near", {0, 0, 5});
    auto hits = engine::raycast_all(engine::Ray{{0, 0, 0}, {0, 0, 1}});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].game_object->name(), "near");
    // The distance runs to the face, not the centre: the box at z 5 reaches half a unit towards
    // the ray.
    EXPECT_FLOAT_EQ(hits[0].distance, 4.5f);
    EXPECT_FLOAT_EQ(hits[0].normal.z, -1.0f);
    EXPECT_EQ(hits[1].game_object->name(), "far");
}

TEST_F(PhysicsTest, MissesLayersOutsideTheMaskAndDisabledOrInactiveColliders) {
    box("other layer", {0, 0, 3}, 5);
    box("disabled", {0, 0, 4}).set_enabled(false);
    box("inactive", {0, 0, 5}).game_object().set_active(false);
    box("beside", {3, 0, 6});
    box("behind", {0, 0, -6});
    // Without layer 5 nothing is left to hit: the other boxes are switched off, beside the ray or
    // behind it.
    EXPECT_FALSE(engine::raycast(engine::Ray{{0, 0, 0}, {0, 0, 1}}, 100.0f, ~engine::layer_bit(5)));
    EXPECT_TRUE(engine::raycast(engine::Ray{{0, 0, 0}, {0, 0, 1}}, 100.0f, engine::layer_bit(5)));
}

TEST_F(PhysicsTest, RotatedAndScaledBoxesAndTheDistanceLimit) {
    auto& floor = box("floor", {0, -1, 0});
    floor.size = {10, 0.01f, 10};
    floor.transform().set_rotation(engine::angle_axis(45, engine::kUp));
    auto hit = engine::raycast(engine::Ray{{1, 1, 1}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    // The floor is 0.01 thick around y -1, so its top is at -0.995, which is 1.995 below the ray's
    // start and beyond the limit of 1.5 used last.
    EXPECT_NEAR(hit->point.y, -0.995f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
    EXPECT_FALSE(engine::raycast(engine::Ray{{1, 1, 1}, {0, -1, 0}}, 1.5f));
}

}  // namespace
