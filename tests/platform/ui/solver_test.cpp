#include <gtest/gtest.h>

#include <cmath>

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

// The world offset is taken in the head's heading frame, so an object ahead stays ahead and level however
// the head turns, pitches or rolls; the local offset turns with the whole head.
TEST_F(SolverTest, OrbitalTurnsTheWorldOffsetWithTheHeadingAndTheLocalOffsetWithTheHead) {
    struct Case {
        engine::Vector3 euler;  // the head's pitch (down), yaw (right) and roll, in degrees
        engine::Vector3 world_offset;
        engine::Vector3 local_offset;
        engine::Vector3 expected;  // from the head at (1, 1.6, 0)
        float heading;
    };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.5f}, {}, {1.0f, 1.6f, 1.5f}, 0.0f},
        {{0.0f, 90.0f, 0.0f}, {0.0f, 0.0f, 1.5f}, {}, {2.5f, 1.6f, 0.0f}, 90.0f},
        {{0.0f, -90.0f, 0.0f}, {0.0f, 0.0f, 0.45f}, {}, {0.55f, 1.6f, 0.0f}, 270.0f},
        {{0.0f, 180.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {}, {1.0f, 1.6f, -1.0f}, 180.0f},
        // Looking up or down and rolling: still level ahead at the full distance.
        {{-40.0f, 45.0f, 15.0f}, {0.0f, 0.0f, 1.0f}, {}, {1.0f + s, 1.6f, s}, 45.0f},
        {{60.0f, 0.0f, 0.0f}, {0.2f, -0.1f, 1.0f}, {}, {1.2f, 1.5f, 1.0f}, 0.0f},
        // The local offset goes along the line of sight, pitch included.
        {{-30.0f, 90.0f, 0.0f}, {}, {0.0f, 0.0f, 1.0f}, {1.0f + std::sqrt(0.75f), 2.1f, 0.0f}, 90.0f},
        {{0.0f, 90.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.5f}, {2.5f, 1.6f, 0.0f}, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "head " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        ui::Orbital& orbital = add_follower(c.world_offset, c.local_offset, 0.0f);
        head_->transform().set_position({1.0f, 1.6f, 0.0f});
        head_->transform().set_rotation(engine::from_euler(c.euler));
        step();

        expect_near(panel_->transform().position(), c.expected);
        const engine::Vector3 euler = panel_->transform().euler_angles();
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(std::remainder(euler.y - c.heading, 360.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
        engine::destroy_immediate(orbital.game_object());
    }
}

// An object that follows is in front of the head after every turn and step, once it has caught up.
TEST_F(SolverTest, AFollowerStaysAheadOfAHeadThatTurnsAndMoves) {
    add_follower({0.0f, 0.0f, 1.5f}, {}, 0.1f);
    const struct {
        engine::Vector3 position;
        float yaw;
    } poses[] = {{{0.0f, 1.6f, 0.0f}, 90.0f}, {{0.0f, 1.6f, 0.0f}, -135.0f}, {{2.0f, 1.6f, -1.0f}, 30.0f}};
    for (const auto& pose : poses) {
        head_->transform().set_position(pose.position);
        head_->transform().set_rotation(engine::angle_axis(pose.yaw, engine::kUp));
        step(120);
        const engine::Vector3 ahead = head_->transform().forward();
        expect_near(panel_->transform().position(), pose.position + ahead * 1.5f);
        expect_near(panel_->transform().forward(), ahead);
    }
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

// A snap puts the object at the goal at once, smoothing or not; the next frames smooth again.
TEST_F(SolverTest, SnapPlacesAtTheGoalAtOnceAndSmoothingGoesOnAfterIt) {
    const float frame = player().clock().fixed_delta;
    add_follower({0.0f, 0.0f, 1.0f}, {}, 4.0f * frame);
    auto& handler = *panel_->get_component<ui::SolverHandler>();
    head_->transform().set_rotation(engine::angle_axis(90.0f, engine::kUp));
    handler.snap();
    expect_near(panel_->transform().position(), {1.0f, 0.0f, 0.0f});
    expect_near(panel_->transform().forward(), {1.0f, 0.0f, 0.0f});

    head_->transform().set_position({0.0f, 0.0f, 1.0f});
    step();
    expect_near(panel_->transform().position(), {1.0f, 0.0f, 0.25f});
}

TEST_F(SolverTest, WithoutAHeadNothingMoves) {
    add_follower({0.0f, 0.0f, 1.0f}, {}, 0.0f);
    head_->get_component<engine::Camera>()->set_enabled(false);
    step(2);
    panel_->get_component<ui::SolverHandler>()->snap();
    expect_near(panel_->transform().position(), {0.0f, 0.0f, 0.0f});
}

}  // namespace
