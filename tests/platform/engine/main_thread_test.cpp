// Scene entry points refuse to run off the frame loop's thread.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/engine/engine.h"

namespace {

#if defined(NDEBUG) && !defined(TEVRIN_CHECK_THREADS)
// Release builds have the check only when TEVRIN_CHECK_THREADS is defined.
constexpr bool kThreadChecks = false;
#else
constexpr bool kThreadChecks = true;
#endif

struct Plain : engine::MonoBehaviour {};

engine::Routine idle() {
    co_await engine::NextFrame{};
}

// Joins before returning, so the call may capture the caller's locals by reference and its results
// can be read without a lock.
void from_another_thread(const std::function<void()>& call) {
    std::thread worker(call);
    worker.join();
}

TEST(MainThreadDeathTest, SceneEntryPointsAbortWhenCalledFromAnotherThread) {
    if (!kThreadChecks) {
        GTEST_SKIP() << "the main-thread check is compiled out of this build";
    }
    // This style runs the test binary afresh for each child instead of continuing from a bare
    // fork, which matters because the statement below starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        // The name the abort message must give, directly before "was called off the main thread".
        const char* where;
        std::function<void(engine::Player&, engine::GameObject&, Plain&)> call;
    };
    const Case cases[] = {
        {"create_object", [](engine::Player& p, engine::GameObject&, Plain&) { p.create_object("x"); }},
        {"destroy", [](engine::Player& p, engine::GameObject& o, Plain&) { p.destroy(o); }},
        {"set_active", [](engine::Player&, engine::GameObject& o, Plain&) { o.set_active(false); }},
        {"set_parent", [](engine::Player&, engine::GameObject& o, Plain&) { o.set_parent(nullptr); }},
        {"add_component", [](engine::Player&, engine::GameObject& o, Plain&) { o.add_component<Plain>(); }},
        {"set_enabled", [](engine::Player&, engine::GameObject&, Plain& c) { c.set_enabled(false); }},
        {"start_coroutine",
         [](engine::Player&, engine::GameObject&, Plain& c) { (void)c.start_coroutine(idle()); }},
        {"step", [](engine::Player& p, engine::GameObject&, Plain&) { p.step(); }},
    };
    for (const Case& c : cases) {
        // The player, object and component are built inside the statement, so they live in the
        // child process alone and belong to its main thread. Only the call under test moves to the
        // worker, and an abort in one case leaves the next one a fresh scene.
        EXPECT_DEATH(
            {
                engine::Player player;
                auto& object = player.create_object("object");
                auto& component = object.add_component<Plain>();
                from_another_thread([&] { c.call(player, object, component); });
            },
            std::string(c.where) + " was called off the main thread")
            << c.where;
    }
}

// The counterpart of the death test: the same kinds of call pass on the thread that made the
// player.
TEST(MainThreadTest, TheFrameLoopThreadPassesTheCheck) {
    engine::Player player;
    auto& object = player.create_object("object");
    object.add_component<Plain>().set_enabled(false);
    player.step();
    EXPECT_TRUE(engine::on_main_thread());
    bool off_main = true;
    from_another_thread([&] { off_main = !engine::on_main_thread(); });
    EXPECT_TRUE(off_main);
}

}  // namespace
