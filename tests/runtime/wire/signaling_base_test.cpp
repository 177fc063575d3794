/*
 * Pins down how the events of SignalingBase treat their handler lists, using a subclass whose
 * transport methods are empty. Tests subscribe handlers, raise through SdpReceived or IceReceived,
 * and check which handlers ran and in what order. The later tests cover a handler that throws, a
 * subscription made while a raise is under way, and several threads changing the list during
 * raises.
 */
#include "runtime/wire/signaling_base.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tevrin {
namespace {

class NullSignaling : public SignalingBase {
  public:
    void Start(std::string_view, std::uint32_t) override {}
    void Stop() override {}
    void SendSdp(std::string_view) override {}
    void SendIceCandidate(std::string_view, std::int32_t, std::string_view) override {}
};

TEST(SignalingBase, RaisingWithoutSubscribersDoesNothing) {
    NullSignaling signaling;
    EXPECT_TRUE(signaling.OnSdpReceived.empty());
    EXPECT_NO_THROW(signaling.SdpReceived("v=0"));
    EXPECT_NO_THROW(signaling.IceReceived(std::nullopt, 0, "c"));
}

TEST(SignalingBase, HandlersRunInSubscriptionOrderWithTheValuesUnchanged) {
    NullSignaling signaling;
    std::vector<std::string> calls;
    // subscribe returns a handle to the stored handler, which can be subscribed again or passed to
    // unsubscribe.
    auto a = signaling.OnIceReceived.subscribe(
        [&](const std::optional<std::string>& mid, std::int32_t index, const std::string& candidate) {
            calls.push_back("a:" + mid.value_or("-") + ":" + std::to_string(index) + ":" + candidate);
        });
    signaling.OnIceReceived.subscribe(
        [&](const std::optional<std::string>&, std::int32_t, const std::string&) { calls.push_back("b"); });
    // Subscribing the same handle twice is not merged, so each raise calls a, b, a.
    signaling.OnIceReceived.subscribe(a);
    signaling.IceReceived("video", -1, "cand");
    // An absent mid and an empty candidate must arrive as they are, giving "a:-:3:".
    signaling.IceReceived(std::nullopt, 3, "");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a:video:-1:cand", "b", "a:video:-1:cand", "a:-:3:", "b", "a:-:3:"}));
}

TEST(SignalingBase, UnsubscribeRemovesTheLastOccurrenceOnly) {
    NullSignaling signaling;
    std::vector<std::string> calls;
    auto a = signaling.OnSdpReceived.subscribe([&](const std::string&) { calls.push_back("a"); });
    auto b = signaling.OnSdpReceived.subscribe([&](const std::string&) { calls.push_back("b"); });
    signaling.OnSdpReceived.subscribe(a);
    // The list is a, b, a here. Dropping the last a leaves a, b; dropping the first would leave b,
    // a and fail the order check.
    signaling.OnSdpReceived.unsubscribe(a);
    signaling.SdpReceived("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    // This handle was never subscribed, so removing it must leave the list alone.
    auto stranger = std::make_shared<const SdpReceivedEventHandler>([](const std::string&) {});
    signaling.OnSdpReceived.unsubscribe(stranger);
    signaling.OnSdpReceived.unsubscribe(b);
    signaling.OnSdpReceived.unsubscribe(a);
    // The second removal finds no a left and must do nothing.
    signaling.OnSdpReceived.unsubscribe(a);
    signaling.SdpReceived("x");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(signaling.OnSdpReceived.empty());
}

TEST(SignalingBase, AThrowingHandlerStopsTheRaiseAndReachesTheRaiser) {
    NullSignaling signaling;
    bool later = false;
    signaling.OnSdpReceived.subscribe([](const std::string&) { throw std::runtime_error("no"); });
    signaling.OnSdpReceived.subscribe([&](const std::string&) { later = true; });
    // The exception passes through SdpReceived to its caller, and the handler after the throwing
    // one is skipped.
    EXPECT_THROW(signaling.SdpReceived("x"), std::runtime_error);
    EXPECT_FALSE(later);
}

TEST(SignalingBase, AHandlerAddedDuringARaiseIsNotCalledByThatRaise) {
    NullSignaling signaling;
    int late_calls = 0;
    // The two latches fix the interleaving: raising tells this thread that the raise has entered
    // its handler, and added keeps that handler waiting until the new subscription is in place.
    std::latch raising(1);
    std::latch added(1);
    signaling.OnSdpReceived.subscribe([&](const std::string&) {
        raising.count_down();
        added.wait();
    });
    std::thread raiser([&] { signaling.SdpReceived("first"); });
    raising.wait();
    // subscribe has to return while the raise is still running. If it waited for the raise to
    // finish, the handler would wait on added forever and the test would hang.
    signaling.OnSdpReceived.subscribe([&](const std::string&) { ++late_calls; });
    added.count_down();
    raiser.join();
    // late_calls is a plain int, so it is read only after the raising thread has been joined.
    EXPECT_EQ(late_calls, 0);
    // The raise right after sees it; the blocking handler no longer blocks (its latch is open).
    signaling.SdpReceived("second");
    EXPECT_EQ(late_calls, 1);
}

// Many threads subscribe, unsubscribe and raise at once: no subscription is lost and no raise sees a
// half-built list (checked here by counts, and by ThreadSanitizer in CI).
TEST(SignalingBase, ConcurrentSubscribersAndRaisers) {
    NullSignaling signaling;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::atomic<int> calls{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    std::thread raiser([&] {
        while (!done.load()) {
            signaling.SdpReceived("x");
        }
    });
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) {
                // Each round adds two handlers and removes one, so a thread leaves 200 behind and
                // the four leave 800. A lost update in either direction would change that total.
                auto temporary = signaling.OnSdpReceived.subscribe([](const std::string&) {});
                signaling.OnSdpReceived.subscribe([&](const std::string&) { calls.fetch_add(1); });
                signaling.OnSdpReceived.unsubscribe(temporary);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Set only after the subscribing threads have finished, so raises go on for as long as the
    // list is changing.
    done = true;
    raiser.join();
    EXPECT_EQ(signaling.OnSdpReceived.size(), static_cast<std::size_t>(kThreads * kPerThread));
    // The raiser has already bumped the counter an unknown number of times. Clearing it after the
    // join makes the next raise count each surviving handler once.
    calls = 0;
    signaling.SdpReceived("x");
    EXPECT_EQ(calls.load(), kThreads * kPerThread);
}

}  // namespace
}  // namespace tevrin
