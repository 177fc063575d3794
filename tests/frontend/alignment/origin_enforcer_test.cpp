/*
 * Drives OriginEnforcer through its retry loop, its subsystem reports and its reaction to focus,
 * using simulated input subsystems and a stepped clock. Enabling the enforcer starts a loop that
 * makes its first attempt at once and then waits between attempts; each attempt asks the running
 * subsystems for the desired mode and, for Floor, zeroes the rig's height offset. The tests count
 * attempts mainly through the line logged before each request and measure time on the player's
 * clock. Rigs and subsystems have to exist before the enforcer is enabled when a test depends on
 * the first attempt.
 */
#include "frontend/alignment/origin_enforcer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/player_fixture.h"

namespace {

using tevrin::OriginEnforcer;
using Mode = xr::TrackingOriginModeFlags;

// Any non-zero height would do: it lets a test see when an attempt has set the offset to zero.
constexpr float kRigHeight = 1.5f;
// This names the mode a subsystem has before the request, so the count covers only subsystems
// still in Device mode. One attempt over two such subsystems adds two lines.
const std::string kBeforeDevice = "GetTrackingOriginMode before: Device";
const std::string kTriggered = "TrySetTrackingOriginMode triggered";

class OriginEnforcerTest : public test_support::PlayerFixture {
  protected:
    xr::XRRig& rig() {
        auto& r = create("XR Rig").add_component<xr::XRRig>();
        r.set_camera_height_offset(kRigHeight);
        return r;
    }

    // Scene values are in place before the enforcer is created and enabled.
    OriginEnforcer& enforcer(Mode mode) {
        auto& object = create("Origin Enforcer", nullptr, false);
        auto& e = object.add_component<OriginEnforcer>();
        e.DesiredMode = mode;
        object.set_active(true);
        return e;
    }

    // A running subsystem that supports Device and Floor and is in Device mode.
    std::unique_ptr<xr::InputSubsystem> running_subsystem() {
        auto s = std::make_unique<xr::InputSubsystem>();
        s->start();
        return s;
    }

    double now() const { return player_->clock().time; }

    // Steps until the enforcer's loops have ended; returns how long that took.
    double run_out(const OriginEnforcer& e, double started) {
        // The step limit makes a loop that never ends fail the test in place of hanging it.
        EXPECT_TRUE(step_until([&] { return e.running_coroutines() == 0; }, 1000));
        return now() - started;
    }

    std::size_t attempts_logged() const { return log_.count(kBeforeDevice); }
};

TEST_F(OriginEnforcerTest, DefaultsAreTrackingReferenceAndTwelveAttemptsAQuarterSecondApart) {
    auto& e = enforcer(Mode::TrackingReference);
    // The helper overwrites DesiredMode, so the default is read from a component it has not
    // touched.
    auto& fresh = create("Fresh").add_component<OriginEnforcer>();
    EXPECT_EQ(fresh.DesiredMode, Mode::TrackingReference);
    EXPECT_FLOAT_EQ(e._applyRetrySeconds, 0.25f);
    EXPECT_EQ(e._maxRetries, 12);
}

// Without a subsystem that takes the mode, a loop makes every attempt and ends after its last wait.
TEST_F(OriginEnforcerTest, ALoopThatNeverSucceedsMakesTwelveAttemptsOverThreeSeconds) {
    struct Case {
        const char* name;
        bool subsystem_running;
        Mode supported;
    };
    const Case cases[] = {
        {"no running subsystem", false, Mode::Device | Mode::Floor},
        {"a running subsystem without the mode", true, Mode::Device | Mode::TrackingReference},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        // The subsystem exists in both cases; in the first it is never started, so it must not be
        // asked and logs no before line.
        xr::InputSubsystem subsystem(c.supported, Mode::Device);
        if (c.subsystem_running) {
            subsystem.start();
        }
        auto& r = rig();
        const double started = now();
        auto& e = enforcer(Mode::Floor);
        // Every attempt zeroes the floor mode's height offset: putting it back after each frame counts them.
        int attempts = r.camera_height_offset() == 0.0f ? 1 : 0;
        // Restoring the height arms the check again. Without it the offset would stay zero after
        // the first attempt and each frame would count as one.
        r.set_camera_height_offset(kRigHeight);
        while (e.running_coroutines() != 0) {
            step();
            attempts += r.camera_height_offset() == 0.0f ? 1 : 0;
            r.set_camera_height_offset(kRigHeight);
        }
        EXPECT_EQ(attempts, 12);
        // Twelve attempts with a 0.25 second wait after each, the last included, take 12 x 0.25 =
        // 3 seconds; the tolerance is about 0.028 seconds.
        EXPECT_NEAR(now() - started, 3.0, 2.0 / 72.0);
        EXPECT_EQ(attempts_logged(), c.subsystem_running ? 12U : 0U);
        EXPECT_EQ(log_.count(kTriggered), 0U);
        EXPECT_EQ(subsystem.tracking_origin_mode(), Mode::Device);
        // The next case makes its own rig and enforcer, and a rig left over could be the one its
        // enforcer finds.
        engine::destroy_immediate(e.game_object());
        engine::destroy_immediate(r.game_object());
    }
}

TEST_F(OriginEnforcerTest, AnUnsupportedModeIsNeverSetAndTheLoopGivesUpSilently) {
    auto subsystem = running_subsystem();
    const double started = now();
    auto& e = enforcer(Mode::Unbounded);
    EXPECT_NEAR(run_out(e, started), 3.0, 2.0 / 72.0);
    EXPECT_EQ(subsystem->tracking_origin_mode(), Mode::Device);
    EXPECT_EQ(attempts_logged(), 12U);
    EXPECT_EQ(log_.texts().size(), 12U) << "only the before lines";
    EXPECT_TRUE(log_.texts(engine::LogLevel::Warning).empty());
    EXPECT_TRUE(log_.texts(engine::LogLevel::Error).empty());
}

TEST_F(OriginEnforcerTest, TheFirstSuccessEndsTheLoopAtOnceAndEveryRunningSubsystemIsAsked) {
    xr::InputSubsystem stopped;
    auto first = running_subsystem();
    // This one is already in Floor mode, yet the request is still made, as its triggered line
    // below shows.
    auto second = std::make_unique<xr::InputSubsystem>(Mode::Device | Mode::Floor | Mode::TrackingReference,
                                                       Mode::Floor);
    second->start();
    auto& e = enforcer(Mode::Floor);
    EXPECT_EQ(e.running_coroutines(), 0U) << "no wait after the successful first attempt";
    EXPECT_EQ(log_.texts(), (std::vector<std::string>{kBeforeDevice, kTriggered,
                                                      "GetTrackingOriginMode before: Floor", kTriggered}));
    EXPECT_EQ(first->tracking_origin_mode(), Mode::Floor);
    EXPECT_EQ(stopped.tracking_origin_mode(), Mode::Device) << "a stopped subsystem is skipped";
    step(100);
    EXPECT_EQ(log_.texts().size(), 4U);
}

TEST_F(OriginEnforcerTest, ARefusedModeIsRetriedUntilTheRuntimeTakesIt) {
    auto subsystem = running_subsystem();
    subsystem->set_refuses_modes(true);
    const double started = now();
    auto& e = enforcer(Mode::Floor);
    // Attempts fall at about 0, 0.25 and 0.5 seconds, so the third line appears with the loop
    // waiting for the fourth at 0.75.
    ASSERT_TRUE(step_until([&] { return attempts_logged() == 3; }));
    EXPECT_EQ(log_.count(kTriggered), 0U) << "a refusal is passed over silently";
    subsystem->set_refuses_modes(false);
    EXPECT_NEAR(run_out(e, started), 0.75, 2.0 / 72.0) << "the fourth attempt, after three waits";
    EXPECT_EQ(attempts_logged(), 4U);
    EXPECT_EQ(log_.count(kTriggered), 1U);
    EXPECT_EQ(subsystem->tracking_origin_mode(), Mode::Floor);
}

TEST_F(OriginEnforcerTest, OnlyTheFloorModeZeroesTheRigsHeightOffsetEvenWhenNoSubsystemTakesIt) {
    struct Case {
        Mode desired;
        bool subsystem_takes_it;
        float offset_after;
    };
    const Case cases[] = {
        {Mode::Floor, true, 0.0f},
        {Mode::Floor, false, 0.0f},
        {Mode::Device, true, kRigHeight},
        {Mode::TrackingReference, false, kRigHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(xr::to_string(c.desired) + (c.subsystem_takes_it ? " taken" : " refused"));
        auto subsystem = running_subsystem();
        // Refusing keeps the subsystem running but makes every request fail, which separates the
        // rig's change from the outcome of the request.
        subsystem->set_refuses_modes(!c.subsystem_takes_it);
        auto& r = rig();
        auto& e = enforcer(c.desired);
        EXPECT_EQ(e.Origin.get(), &r) << "the rig is found when created";
        EXPECT_FLOAT_EQ(r.camera_height_offset(), c.offset_after);
        r.set_camera_height_offset(kRigHeight);
        e.ApplyOnce();
        EXPECT_FLOAT_EQ(r.camera_height_offset(), c.offset_after) << "again on a later attempt";
        engine::destroy_immediate(e.game_object());
        engine::destroy_immediate(r.game_object());
    }
}

TEST_F(OriginEnforcerTest, ARigSetInTheSceneIsKeptAndNoRigIsNoFault) {
    auto& scene_rig = rig();
    // Two rigs make the check meaningful: a search could return either, while the assigned one
    // must be kept and the other left at 1.5.
    auto& other_rig = rig();
    auto& object = create("Origin Enforcer", nullptr, false);
    auto& e = object.add_component<OriginEnforcer>();
    e.DesiredMode = Mode::Floor;
    e.Origin = &other_rig;
    object.set_active(true);
    EXPECT_EQ(e.Origin.get(), &other_rig);
    EXPECT_FLOAT_EQ(other_rig.camera_height_offset(), 0.0f);
    EXPECT_FLOAT_EQ(scene_rig.camera_height_offset(), kRigHeight);

    engine::destroy_immediate(scene_rig.game_object());
    engine::destroy_immediate(other_rig.game_object());
    // With neither rig nor subsystem, an attempt must end normally and report failure.
    auto& without_rig = enforcer(Mode::Floor);
    EXPECT_FALSE(without_rig.Origin);
    EXPECT_FALSE(without_rig.ApplyOnce());
}

TEST_F(OriginEnforcerTest, OriginAndBoundaryReportsOfTheSubsystemsFoundWhenEnabledEachMakeOneAttempt) {
    auto subsystem = running_subsystem();
    auto& e = enforcer(Mode::Unbounded);
    auto late = running_subsystem();
    // Clearing drops the line of the enabling attempt, so the counts below start at zero. Each
    // attempt then adds two lines, one per subsystem.
    log_.clear();
    // Attempts are counted by the before lines of both subsystems, which are in Device mode.
    subsystem->report_tracking_origin_updated();
    EXPECT_EQ(attempts_logged(), 2U) << "every attempt asks the subsystem created after enabling too";
    subsystem->report_boundary_changed();
    EXPECT_EQ(attempts_logged(), 4U);
    late->report_tracking_origin_updated();
    late->report_boundary_changed();
    EXPECT_EQ(attempts_logged(), 4U) << "a subsystem created after enabling is not listened to";

    e.set_enabled(false);
    subsystem->report_tracking_origin_updated();
    subsystem->report_boundary_changed();
    EXPECT_EQ(attempts_logged(), 4U) << "not listened to while disabled";
    EXPECT_EQ(e.running_coroutines(), 1U) << "disabling leaves the running loop alone";
    // The loop attempts again after its wait and asks both subsystems, taking the count from 4 to
    // 6.
    EXPECT_TRUE(step_until([&] { return attempts_logged() == 6; }, 20)) << "the loop's next attempt";

    e.set_enabled(true);
    // Enabling again also made an attempt; clearing here leaves just the one caused by the report.
    log_.clear();
    late->report_boundary_changed();
    EXPECT_EQ(attempts_logged(), 2U) << "enabling again listens to every subsystem there is now";
}

TEST_F(OriginEnforcerTest, RegainingFocusWhileALoopRunsStartsASecondLoop) {
    auto subsystem = running_subsystem();
    auto& e = enforcer(Mode::Unbounded);
    ASSERT_TRUE(step_until([&] { return attempts_logged() == 3; }));
    player().set_focus(false);
    EXPECT_EQ(e.running_coroutines(), 1U) << "losing focus starts nothing";
    const double regained = now();
    player().set_focus(true);
    EXPECT_EQ(e.running_coroutines(), 2U);
    EXPECT_EQ(attempts_logged(), 4U) << "the second loop's first attempt is made at once";
    EXPECT_NEAR(run_out(e, regained), 3.0, 2.0 / 72.0) << "the second loop runs its full course";
    // Three lines came before focus returned. The first loop then makes its remaining nine
    // attempts and the second its twelve: 3 + 9 + 12 = 24.
    EXPECT_EQ(attempts_logged(), 24U);

    e.set_enabled(false);
    player().set_focus(true);
    EXPECT_EQ(e.running_coroutines(), 0U) << "a disabled enforcer does not follow focus";
}

TEST_F(OriginEnforcerTest, EnablingAgainStartsAnotherLoop) {
    auto subsystem = running_subsystem();
    auto& e = enforcer(Mode::Unbounded);
    e.set_enabled(false);
    e.set_enabled(true);
    // The loop from the first enabling is still waiting when the second starts, and each has made
    // one attempt so far.
    EXPECT_EQ(e.running_coroutines(), 2U);
    EXPECT_EQ(attempts_logged(), 2U);
}

}  // namespace
