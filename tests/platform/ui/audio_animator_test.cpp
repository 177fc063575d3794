/*
 * Steps the player frame by frame to check when a sound or an animation state ends. Lengths are
 * given in multiples of the fixed frame time, so the number of steps decides the outcome.
 */
#include <gtest/gtest.h>

#include "platform/ui/animator.h"
#include "platform/ui/audio_source.h"
#include "support/player_fixture.h"

namespace {

class AudioAnimatorTest : public test_support::PlayerFixture {};

TEST_F(AudioAnimatorTest, AudioPlaysItsClipToTheEndAndPlayRestartsIt) {
    auto& source = create("Click").add_component<ui::AudioSource>();
    const float frame = player().clock().fixed_delta;
    // The half frame keeps the end off a frame boundary, so rounding cannot decide the result: the
    // clip still plays after two steps and is over after four.
    source.clip = {"click", 3.5f * frame};
    source.play();
    step(2);
    EXPECT_TRUE(source.is_playing());
    EXPECT_NEAR(source.time(), 2.0f * frame, 1e-6f);

    source.stop();
    source.play();
    EXPECT_EQ(source.plays(), 2);
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    step(4);
    EXPECT_FALSE(source.is_playing());

    source.clip.length = 0.0f;
    source.play();
    EXPECT_FALSE(source.is_playing()) << "no clip, no sound";
}

TEST_F(AudioAnimatorTest, ATriggerStartsItsStateWhoseEndEventRunsOnce) {
    auto& animator = create("Panel").add_component<ui::Animator>();
    const float frame = player().clock().fixed_delta;
    int ends = 0;
    animator.add_state("Close", {2.0f * frame, [&] { ++ends; }});
    animator.set_trigger("Stay");
    animator.set_trigger("Close");  // the last trigger of a frame wins
    step();
    EXPECT_EQ(animator.current_state(), "Close");
    step();
    // Two steps after the trigger the event is still to come; three more bring it, once.
    EXPECT_EQ(ends, 0);
    step(3);
    EXPECT_EQ(ends, 1);
    // The overridden trigger is recorded too, in the order of the calls.
    EXPECT_EQ(animator.fired_triggers(), (std::vector<std::string>{"Stay", "Close"}));

    animator.set_trigger("Stay");  // a state the scene does not animate
    step(3);
    EXPECT_EQ(animator.current_state(), "Stay");
    EXPECT_EQ(ends, 1);
}

}  // namespace
