#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/orbital.h"
#include "platform/ui/solver_handler.h"
#include "support/player_fixture.h"

namespace {

class SolverTest : public test_support::PlayerFixture {
  protected:
    SolverTest() {
        head_ = &create("Main Camera");
        head_->set_tag(engine::Camera::kMainCameraTag);
        head_->add_component<engine::Camera>();
    }

    ui::Orbital& add_follower(engine::Vector3 world_offset, engine::Vector3 local_offset, float lerp_time) {
        auto& panel = create("Panel");
        panel_ = &panel;
        panel.add_component<ui::SolverHandler>();
        auto& orbital = panel.add_component<ui::Orbital>();
        orbital.world_offset = world_offset;
        orbital.local_offset = local_offset;
        orbital.move_lerp_time = lerp_time;
        orbital.rotate_lerp_time = lerp_time;
        return orbital;
    }

    engine::GameObject* head_ = nullptr;
    engine::GameObject* panel_ = nullptr;
};

void expect_near(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(SolverTest, OrbitalTurnsTheLocalOffsetWithTheHeadingOnlyAndAddsTheWorldOffsetAsIs) {
    add_follower({0.0f, 0.0f, 1.5f}, {0.0f, 0.0f, 1.0f}, 0.0f);
    head_->transform().set_position({1.0f, 1.6f, 0.0f});
    head_->transform().set_rotation(engine::from_euler({-40.0f, 90.0f, 15.0f}));  // up, right, rolled
    step();

    expect_near(panel_->transform().position(), {2.0f, 1.6f, 1.5f});
    const engine::Vector3 euler = panel_->transform().euler_angles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
}

TEST_F(SolverTest, SmoothingClosesTheGapStepByStepAndADisabledHandlerLeavesTheObject) {
    const float frame = player().clock().fixed_delta;
    add_follower({0.0f, 0.0f, 1.0f}, {}, 4.0f * frame);  // a quarter of the gap per frame
    step();
    expect_near(panel_->transform().position(), {0.0f, 0.0f, 0.25f});
    step();
    expect_near(panel_->transform().position(), {0.0f, 0.0f, 0.4375f});

    panel_->get_component<ui::SolverHandler>()->set_enabled(false);
    step(3);
    expect_near(panel_->transform().position(), {0.0f, 0.0f, 0.4375f});
}

TEST_F(SolverTest, WithoutAHeadNothingMoves) {
    add_follower({0.0f, 0.0f, 1.0f}, {}, 0.0f);
    head_->get_component<engine::Camera>()->set_enabled(false);
    step(2);
    expect_near(panel_->transform().position(), {0.0f, 0.0f, 0.0f});
}

}  // namespace
