/*
 * Checks how ObjectPlacer picks a ray interactor for each hand and turns that ray's hit into a
 * floor point. A test builds rays under hand objects, adds the placer, and steps once so that the
 * placer's start has searched the scene. After that, hit() plants a result in a chosen ray and the
 * test reads it back through GetFloorHit or ChosenFloorHit. The fixture's log shows which missing
 * rays were reported.
 */
#include "frontend/alignment/object_placer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/xr/hand_controller.h"
#include "support/player_fixture.h"

namespace {

using engine::Vector3;
using tevrin::ObjectPlacer;

constexpr const char* kLeftMissing =
    "Left Ray Interactor not found in ObjectPlacer. Make sure you reference it via inspector or the script "
    "is "
    "able to get it automatically";
constexpr const char* kRightMissing =
    "Right Ray Interactor not found in ObjectPlacer. Make sure you reference it via inspector or the script "
    "is "
    "able to get it automatically";

class ObjectPlacerTest : public test_support::PlayerFixture {
  protected:
    // A ray under a hand object; `node` puts an articulated-hand controller on the hand.
    xr::RayInteractor& ray(const std::string& name, xr::Handedness handedness,
                           std::optional<xr::XRNode> node = std::nullopt, bool with_parent = true,
                           bool active = true) {
        engine::GameObject* hand = nullptr;
        if (with_parent) {
            // The active flag is given to the hand alone, so an inactive ray is one switched off
            // through its parent. With no parent the flag has no effect.
            hand = &create(name + " Hand", nullptr, active);
            if (node) {
                hand->add_component<xr::ArticulatedHandController>().hand_node = *node;
            }
        }
        auto& interactor = create(name, hand).add_component<xr::RayInteractor>();
        interactor.handedness = handedness;
        return interactor;
    }

    ObjectPlacer& placer() {
        auto& p = create("Placer").add_component<ObjectPlacer>();
        // Bit 3 makes layer 3 the floor, so a hit on layer 3 counts and one on layer 4 does not.
        p._floorMask = engine::layer_bit(3);
        return p;
    }

    void hit(xr::RayInteractor& interactor, Vector3 point, int layer) {
        auto& box = create("Box").add_component<engine::BoxCollider>();
        box.game_object().set_layer(layer);
        engine::RaycastHit h;
        h.point = point;
        h.collider = &box;
        interactor.set_current_hits({h});
    }
};

TEST_F(ObjectPlacerTest, RaysAreFoundByHandednessOrByTheirHandsNodeIncludingInactiveOnes) {
    auto& right = ray("right", xr::Handedness::Right);
    auto& left = ray("left by node", xr::Handedness::None, xr::XRNode::LeftHand, true, false);
    // Marked Left but without a hand above it, this ray must not take the place of the inactive
    // one found by its node.
    ray("root", xr::Handedness::Left, std::nullopt, false);
    ray("other node", xr::Handedness::None, xr::XRNode::GameController);
    ray("no controller", xr::Handedness::None);
    auto& p = placer();
    step();
    EXPECT_EQ(p._rightRayInteractor.get(), &right);
    EXPECT_EQ(p._leftRayInteractor.get(), &left);
    EXPECT_TRUE(log_.texts(engine::LogLevel::Error).empty());
}

TEST_F(ObjectPlacerTest, AMatchFoundAtStartReplacesASceneValueAndEachMissingRayIsLogged) {
    auto& scene_right = ray("scene right", xr::Handedness::Right);
    auto& p = placer();
    // Both rays match the right hand. The value set here must give way to the later ray, which
    // shows that the search at start overwrites a reference already present.
    p._rightRayInteractor = &scene_right;
    auto& later_right = ray("found right", xr::Handedness::None, xr::XRNode::RightHand);
    step();
    EXPECT_EQ(p._rightRayInteractor.get(), &later_right);
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, kLeftMissing));
    EXPECT_FALSE(log_.mentions(kRightMissing));
}

TEST_F(ObjectPlacerTest, TheFloorHitComesFromTheChosenHandOnAFloorLayerOnly) {
    auto& right = ray("right", xr::Handedness::Right);
    auto& left = ray("left", xr::Handedness::Left);
    auto& p = placer();
    step();
    hit(right, {1, 0, 1}, 3);
    hit(left, {2, 0, 2}, 3);
    struct Case {
        xr::XRNode node;
        Vector3 expected;
    };
    // GameController stands for neither hand and is expected to read the left ray, giving {2, 0,
    // 2} like LeftHand.
    for (const Case& c : {Case{xr::XRNode::RightHand, {1, 0, 1}}, Case{xr::XRNode::LeftHand, {2, 0, 2}},
                          Case{xr::XRNode::GameController, {2, 0, 2}}}) {
        p._handForPlacement = c.node;
        EXPECT_EQ(p.GetFloorHit(), c.expected);
    }
    p._handForPlacement = xr::XRNode::RightHand;
    hit(right, {1, 0, 1}, 4);
    EXPECT_EQ(p.GetFloorHit(), Vector3(0.0f));
    right.set_current_hits({});
    EXPECT_EQ(p.GetFloorHit(), Vector3(0.0f));
    p._rightRayInteractor = nullptr;
    EXPECT_EQ(p.GetFloorHit(), Vector3(0.0f));
    EXPECT_FALSE(p.ChosenFloorHit());
}

// The floor at the world origin is a hit like any other, though its point reads as none.
TEST_F(ObjectPlacerTest, TheChosenHitTellsAFloorAtTheOriginFromNoFloor) {
    auto& right = ray("right", xr::Handedness::Right);
    auto& p = placer();
    step();
    hit(right, {0, 0, 0}, 3);
    const auto chosen = p.ChosenFloorHit();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->point, Vector3(0.0f));
    EXPECT_EQ(chosen->collider->game_object().layer(), 3);
    // Both hits have the same point, so only the optional tells the two apart; GetFloorHit would
    // give zero for each.
    hit(right, {0, 0, 0}, 4);
    EXPECT_FALSE(p.ChosenFloorHit());
}

}  // namespace
