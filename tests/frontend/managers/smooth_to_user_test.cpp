/*
 * Drives a menu panel's move towards the user frame by frame and checks where the panel ends and
 * how many frames that takes. The panel is built inactive and then activated, after which each
 * step() advances the routine by the frame time set beforehand. expect_at_target works out the
 * goal from the head as it stands when called, so it belongs after the routine has ended. The
 * tests share mover_ and head_, and a player restart means both must be set again.
 */
#include "frontend/managers/smooth_to_user.h"

#include <cmath>

#include "frontend/managers/panel_test_support.h"
#include "frontend/managers/panel_view_mode_manager.h"

namespace tevrin::panel_test {
namespace {

class SmoothToUserTest : public HeadFixture {
  protected:
    // The object is created inactive so that Duration and Settle are in place before the mover can
    // start. The optional manager is added ahead of the mover, because the distance test counts on
    // it starting first. The starting position lies well away from the targets used here, so a
    // panel that stayed put cannot pass for one that arrived.
    SmoothToUser& add_panel(float duration, float settle, bool with_manager = false) {
        auto& object = create("Menu Panel", nullptr, false);
        object.transform().set_position({3.0f, 0.0f, -2.0f});
        if (with_manager) {
            object.add_component<PanelViewModeManager>();
        }
        mover_ = &object.add_component<SmoothToUser>();
        mover_->Duration = duration;
        mover_->Settle = settle;
        object.set_active(true);
        return *mover_;
    }

    engine::Transform& panel() { return mover_->transform(); }

    // Where the panel ends: on the line of sight, its forward axis pointing horizontally away. In near
    // mode it stays as that mode places it: 0.1 lower and leaning back 10 degrees (head looking along +z).
    void expect_at_target(float distance, bool near = false) {
        const engine::Transform& head = head_->transform();
        engine::Vector3 target = head.position() + head.forward() * distance;
        if (near) {
            target.y -= 0.1f;
        }
        EXPECT_FLOAT_EQ(panel().position().x, target.x);
        EXPECT_FLOAT_EQ(panel().position().y, target.y);
        EXPECT_FLOAT_EQ(panel().position().z, target.z);
        // Only the horizontal part of the gaze sets the facing. It must not be zero, or
        // normalizing it fails, so the test that looks straight down does not use this helper.
        engine::Vector3 away = head.forward();
        away.y = 0.0f;
        const float tilt = glm::radians(near ? 10.0f : 0.0f);
        // With the head looking along +z in near mode, forward is about (0, -0.174, 0.985) and up
        // about (0, 0.985, 0.174). In far mode the tilt is 0 and both reduce to the level
        // direction and kUp.
        ExpectNear(panel().forward(), glm::normalize(away) * std::cos(tilt) - engine::kUp * std::sin(tilt),
                   1e-4f);
        ExpectNear(panel().up(), engine::kUp * std::cos(tilt) + glm::normalize(away) * std::sin(tilt), 1e-4f);
    }

    int steps_until_done() {
        int steps = 0;
        // The cap keeps a routine that does not end from hanging the run; the caller then gets 100
        // back.
        while (mover_->IsMoving() && steps < 100) {
            step();
            ++steps;
        }
        return steps;
    }

    SmoothToUser* mover_ = nullptr;
};

TEST_F(SmoothToUserTest, TheMoveEasesInAndOutThenSettlesOnTheTarget) {
    // 0.125 is exact in binary, so four frames add up to 0.5 without rounding and the frame counts
    // below are firm.
    set_frame_time(0.125f);
    look(20.0f, 45.0f);
    add_panel(0.5f, 0.25f);
    const engine::Vector3 start = panel().position();
    step();  // Start: the first quarter of the move
    step();  // half way: the easing is at one half
    const engine::Transform& head = head_->transform();
    const engine::Vector3 target = head.position() + head.forward() * SmoothToUser::DEFAULT_DISTANCE;
    ExpectNear(panel().position(), (start + target) * 0.5f);
    EXPECT_EQ(steps_until_done(), 5) << "two more move frames, two settle frames, then the end";
    expect_at_target(SmoothToUser::DEFAULT_DISTANCE);
}

TEST_F(SmoothToUserTest, PhasesFollowTheirDurationsAndALongFrameEndsExactlyOnTheTarget) {
    // The counts are move frames, plus settle frames, plus one frame that ends the routine: 0.5 /
    // 0.125 + 0.25 / 0.125 + 1 = 7. A phase of zero length takes no frame, while one shorter than
    // a frame still takes a whole one, hence 1 + 1 + 1 = 3 in the last case.
    const struct {
        const char* name;
        float duration;
        float settle;
        float frame;
        int frames;  // until the routine ends, the frame of Start included
    } cases[] = {
        {"both phases", 0.5f, 0.25f, 0.125f, 7},
        {"no move phase", 0.0f, 0.25f, 0.125f, 3},
        {"no settle phase", 0.5f, 0.0f, 0.125f, 5},
        {"frame longer than both", 0.2f, 0.2f, 0.5f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The restart takes the old camera with it, so head_ has to point at a new one before
        // look() is called.
        restart_player();
        head_ = &create("Main Camera");
        head_->set_tag(engine::Camera::kMainCameraTag);
        head_->add_component<engine::Camera>();
        set_frame_time(c.frame);
        look(-10.0f, 200.0f);
        add_panel(c.duration, c.settle);
        step();
        look(5.0f, 170.0f, {1.0f, 1.7f, 0.5f});  // the target follows the head every frame
        EXPECT_EQ(1 + steps_until_done(), c.frames);
        expect_at_target(SmoothToUser::DEFAULT_DISTANCE);
    }
}

TEST_F(SmoothToUserTest, TheDistanceIsThePanelsCurrentViewModeDistance) {
    set_frame_time(0.5f);
    auto& mover = add_panel(0.2f, 0.2f, true);
    mover.get_component<PanelViewModeManager>()->_nearInteractionModeDistance = 0.45f;
    step();  // the manager starts first and applies far mode
    steps_until_done();
    expect_at_target(1.5f);

    mover.get_component<PanelViewModeManager>()->ChangeViewMode(true);
    // The first run has ended, so a new one is started; it has to pick up the 0.45 set above
    // instead of the earlier 1.5.
    mover.MoveNow();
    steps_until_done();
    expect_at_target(0.45f, true);
}

TEST_F(SmoothToUserTest, ComingBackToTheForegroundMovesAgainAndLeavingItDoesNot) {
    set_frame_time(0.5f);
    add_panel(0.2f, 0.2f);
    step();
    steps_until_done();
    ASSERT_FALSE(mover_->IsMoving());

    player().set_focus(false);
    player().set_pause(true);
    EXPECT_FALSE(mover_->IsMoving());
    // Focus is still missing here, so the end of the pause starts a move by itself. Regaining
    // focus further down starts another.
    player().set_pause(false);
    EXPECT_TRUE(mover_->IsMoving());
    steps_until_done();
    player().set_focus(true);
    EXPECT_TRUE(mover_->IsMoving());
}

TEST_F(SmoothToUserTest, WithoutACameraNothingMovesAndAnyCameraServesWithoutAMainOne) {
    head_->set_tag("Untagged");
    set_frame_time(0.5f);
    add_panel(0.2f, 0.2f);
    // Five frames are more than the three that these durations need at 0.5 a frame.
    step(5);
    ExpectNear(panel().position(), head_->transform().position() + head_->transform().forward() * 1.5f);

    restart_player();
    head_ = nullptr;
    add_panel(0.2f, 0.2f);
    step(5);
    EXPECT_FALSE(mover_->IsMoving());
    ExpectNear(panel().position(), {3.0f, 0.0f, -2.0f});
}

TEST_F(SmoothToUserTest, StraightDownTheFacingFallsBackToTheLineOfSight) {
    set_frame_time(0.5f);
    look(90.0f, 0.0f);
    add_panel(0.2f, 0.2f);
    step();
    steps_until_done();
    // The head is 1.6 high and looks along -y, so 1.5 along the line of sight leaves the panel at
    // 0.1.
    ExpectNear(panel().position(), {0.0f, 0.1f, 0.0f});
    // The gaze has no horizontal part and is parallel to kUp, so the expected rotation is built
    // with the engine's own calls instead of being written out as axes.
    engine::Quaternion expected = engine::look_rotation(-head_->transform().forward(), engine::kUp) *
                                  engine::angle_axis(180.0f, engine::kUp);
    ExpectSameRotation(panel().rotation(), expected);
}

}  // namespace
}  // namespace tevrin::panel_test
