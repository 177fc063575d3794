/*
 * Exercises coroutines that run on a component, with step() driving the player frame by frame. A
 * routine runs until it waits on an object such as NextFrame, and a later step() resumes it. The
 * shared journal takes entries from the component's Update and LateUpdate as well as from the
 * routines, so its order is the order within the frame. Other tests count ticks or read the log to
 * see what ends a routine: a stop request, deactivation, destruction or an exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/engine.h"
#include "support/player_fixture.h"

namespace {

using ::testing::ElementsAre;

class Runner : public engine::MonoBehaviour {
  public:
    // Routines append to this list too, which is what lets a test compare their resume point with
    // the two callbacks below.
    std::vector<std::string> journal;
    void Update() override { journal.push_back("Update"); }
    void LateUpdate() override { journal.push_back("LateUpdate"); }
};

// Counts the frames it has seen, until it is stopped.
engine::Routine tick_every_frame(int& ticks) {
    // The loop has no exit of its own, and the counter is held by reference, so it must outlive
    // the routine. Counting after the wait means that starting the routine leaves ticks at 0.
    for (;;) {
        co_await engine::NextFrame{};
        ++ticks;
    }
}

class RoutineTest : public test_support::PlayerFixture {
  protected:
    // The base fixture is built before this member, so create() can be called here. It must stay
    // above journal, which binds to a field of the component.
    Runner& runner = create("runner").add_component<Runner>();
    std::vector<std::string>& journal = runner.journal;
};

TEST_F(RoutineTest, StartedRoutineRunsToItsFirstWaitAtOnce) {
    auto routine = [&]() -> engine::Routine {
        journal.push_back("first");
        co_await engine::NextFrame{};
        journal.push_back("second");
    };
    runner.start_coroutine(routine());
    EXPECT_THAT(journal, ElementsAre("first"));
    step();
    // Next-frame waits resume after Update and before LateUpdate.
    EXPECT_THAT(journal, ElementsAre("first", "Update", "second", "LateUpdate"));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    auto routine = [&]() -> engine::Routine {
        co_await engine::EndOfFrame{};
        journal.push_back("end of frame");
        // This wait begins while end-of-frame routines are being resumed, and must not be served
        // in that same round: it belongs to the next frame.
        co_await engine::EndOfFrame{};
        journal.push_back("end of next frame");
    };
    runner.start_coroutine(routine());
    step();
    EXPECT_THAT(journal, ElementsAre("Update", "LateUpdate", "end of frame"));
    step();
    EXPECT_THAT(journal, ElementsAre("Update", "LateUpdate", "end of frame", "Update", "LateUpdate",
                                     "end of next frame"));
}

TEST_F(RoutineTest, SecondsFollowScaledTimeAndRealtimeIgnoresTheScale) {
    // Each frame adds 0.1 s of real time but, at scale 0.5, only 0.05 s of scaled time. One second
    // therefore takes about 10 frames for the realtime wait and about 20 for the scaled one.
    player().clock().fixed_delta = 0.1f;
    engine::Time::set_time_scale(0.5f);
    bool scaled = false;
    bool unscaled = false;
    // Closures live as long as the test, since the routines read their captures later.
    auto scaled_wait = [&]() -> engine::Routine {
        co_await engine::Seconds{1.0f};
        scaled = true;
    };
    auto realtime_wait = [&]() -> engine::Routine {
        co_await engine::SecondsRealtime{1.0f};
        unscaled = true;
    };
    runner.start_coroutine(scaled_wait());
    runner.start_coroutine(realtime_wait());
    int frames = 0;
    // The cap of 100 frames turns a wait that never ends into a failed expectation instead of a
    // hang.
    while (!unscaled && frames < 100) {
        step();
        ++frames;
    }
    EXPECT_TRUE(unscaled);
    EXPECT_FALSE(scaled);
    EXPECT_GE(frames, 10);
    // Two frames of slack cover the start frame and float rounding, yet stay far below the 20
    // frames of the scaled wait.
    EXPECT_LE(frames, 12);
    EXPECT_TRUE(step_until([&] { return scaled; }, 30));
}

TEST_F(RoutineTest, UntilChecksEachFrameAndAnotherRoutineCanBeAwaited) {
    bool flag = false;
    auto child = [&]() -> engine::Routine {
        co_await engine::Until{[&] { return flag; }};
        journal.push_back("child done");
    };
    auto parent = [&]() -> engine::Routine {
        // The child is never passed to start_coroutine(); awaiting it is what runs it.
        co_await child();
        journal.push_back("parent done");
    };
    runner.start_coroutine(parent());
    step(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "parent done"), 0);
    flag = true;
    // Emptying the journal leaves just the frame in which the flag is seen. The child's end must
    // resume the parent in that same frame, still before LateUpdate.
    journal.clear();
    step();
    EXPECT_THAT(journal, ElementsAre("Update", "child done", "parent done", "LateUpdate"));
}

TEST_F(RoutineTest, AwaitingAStartedRoutineThatIsAlreadyDoneDoesNotSuspend) {
    auto quick = []() -> engine::Routine { co_return; };
    auto handle = runner.start_coroutine(quick());
    EXPECT_TRUE(handle.done());
    bool after = false;
    auto waiter = [&]() -> engine::Routine {
        co_await handle;
        after = true;
    };
    runner.start_coroutine(waiter());
    // No step() lies between the start and this check, so the await must have gone straight
    // through.
    EXPECT_TRUE(after);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    int ticks = 0;
    runner.start_coroutine(tick_every_frame(ticks));
    runner.set_enabled(false);
    step(2);
    EXPECT_EQ(ticks, 2);
    // Switching the object off drops the routine for good. Switching it on again does not revive
    // it, so ticks stays at the 2 reached while the component was merely disabled.
    runner.game_object().set_active(false);
    runner.game_object().set_active(true);
    step(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(runner.running_coroutines(), 0u);
}

TEST_F(RoutineTest, DestroyingTheComponentStopsItsRoutines) {
    int ticks = 0;
    runner.start_coroutine(tick_every_frame(ticks));
    engine::destroy(runner);
    step(3);
    // One tick is allowed for the frame of the destroy call; a count of 3 would mean the routine
    // outlived its component.
    EXPECT_LE(ticks, 1);
}

TEST_F(RoutineTest, StopOneOrAll) {
    int a = 0;
    int b = 0;
    auto first = runner.start_coroutine(tick_every_frame(a));
    runner.start_coroutine(tick_every_frame(b));
    step();
    // Both counters stand at 1 here. The next frame moves only b to 2, which shows that the handle
    // stops one routine and leaves its sibling alone.
    runner.stop_coroutine(first);
    step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    runner.stop_all_coroutines();
    step();
    EXPECT_EQ(b, 2);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndErrorsEndOnlyThatRoutine) {
    auto stops_itself = [&]() -> engine::Routine {
        co_await engine::NextFrame{};
        // Stopping does not cut off the body that is running. The code up to the next co_await
        // still executes, and that wait is then never resumed.
        runner.stop_all_coroutines();
        journal.push_back("still runs to its next wait");
        co_await engine::NextFrame{};
        journal.push_back("never");
    };
    auto throws = []() -> engine::Routine {
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    };
    auto throws_no_exception = []() -> engine::Routine {
        co_await engine::NextFrame{};
        // An int carries no what() text, so the log has to fall back on "an unknown error".
        throw 42;
    };
    // The throwing routines live on another component, so stop_all_coroutines() on runner cannot
    // be what ends them.
    auto& other = create("other").add_component<Runner>();
    runner.start_coroutine(stops_itself());
    other.start_coroutine(throws());
    other.start_coroutine(throws_no_exception());
    step(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "never"), 0);
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "Routine stopped by an error: boom"));
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "Routine stopped by an error: an unknown error"));
    EXPECT_EQ(runner.running_coroutines(), 0u);
    EXPECT_EQ(other.running_coroutines(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAnError) {
    runner.game_object().set_active(false);
    auto quick = []() -> engine::Routine { co_return; };
    auto handle = runner.start_coroutine(quick());
    EXPECT_FALSE(handle);
    EXPECT_EQ(log_.texts(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
