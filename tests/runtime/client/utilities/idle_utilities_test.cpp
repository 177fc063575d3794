// The runtime's idle utilities (nothing in a session calls them).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "runtime/client/utilities/async_auto_reset_event.h"
#include "runtime/client/utilities/browser_utils.h"
#include "runtime/client/utilities/pico_passthrough_manager.h"

namespace tevrin {
namespace {

bool is_ready(const std::shared_future<bool>& wait) {
    return wait.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

TEST(AsyncAutoResetEvent, AnInitiallySetEventReleasesOneWait) {
    AsyncAutoResetEvent event(true);
    auto first = event.WaitAsync();
    auto second = event.WaitAsync();
    EXPECT_TRUE(is_ready(first));
    EXPECT_TRUE(first.get());
    EXPECT_FALSE(is_ready(second));
    event.Set();
    EXPECT_TRUE(is_ready(second));
    EXPECT_TRUE(second.get());
}

TEST(AsyncAutoResetEvent, SetsWithoutWaitersAreRememberedOnce) {
    AsyncAutoResetEvent event(false);
    EXPECT_FALSE(is_ready(event.WaitAsync()));
    event.Set();  // releases the wait above
    event.Set();
    event.Set();
    EXPECT_TRUE(is_ready(event.WaitAsync()));
    EXPECT_FALSE(is_ready(event.WaitAsync()));
}

TEST(AsyncAutoResetEvent, EachSetReleasesTheOldestWaiter) {
    AsyncAutoResetEvent event(false);
    auto a = event.WaitAsync();
    auto b = event.WaitAsync();
    event.Set();
    EXPECT_TRUE(is_ready(a));
    EXPECT_FALSE(is_ready(b));
    event.Set();
    EXPECT_TRUE(is_ready(b));
}

TEST(AsyncAutoResetEvent, ConcurrentWaitsAndSetsLoseNothing) {
    AsyncAutoResetEvent event(false);
    constexpr int kRounds = 500;
    std::vector<std::shared_future<bool>> waits;
    std::thread waiter([&] {
        for (int i = 0; i < kRounds; ++i) {
            waits.push_back(event.WaitAsync());
        }
    });
    std::thread setter([&] {
        for (int i = 0; i < kRounds; ++i) {
            event.Set();
        }
    });
    waiter.join();
    setter.join();
    // No waiter went missing from the queue: one Set per pending waiter releases them all.
    int pending = 0;
    for (const auto& wait : waits) {
        pending += is_ready(wait) ? 0 : 1;
    }
    for (int i = 0; i < pending; ++i) {
        event.Set();
    }
    for (const auto& wait : waits) {
        ASSERT_TRUE(is_ready(wait));
        EXPECT_TRUE(wait.get());
    }
}

TEST(BrowserUtils, ReportsNoBrowserAndTheEnginesOperatingSystem) {
    EXPECT_FALSE(BrowserUtils::IsChrome());
    EXPECT_FALSE(BrowserUtils::IsSafari());
    EXPECT_FALSE(BrowserUtils::IsOpera());
    const BrowserInfo browser = BrowserUtils::GetBrowserDetails();
    EXPECT_EQ(browser.name, "Unknown");
    EXPECT_EQ(browser.version, "Unknown");
    EXPECT_EQ(browser.userAgent, "Not WebGL");
    EXPECT_FALSE(browser.isChrome || browser.isSafari || browser.isOpera || browser.isFirefox ||
                 browser.isEdge);
    EXPECT_EQ(BrowserInfo{}.userAgent, "");

    const OperatingSystemInfo os = BrowserUtils::GetOperatingSystemDetails();
    EXPECT_EQ(os.platform, "LinuxPlayer");
    EXPECT_NE(os.version, "Unknown");
    EXPECT_FALSE(os.isWindows || os.isMacOS || os.isLinux || os.isAndroid || os.isiOS);
    EXPECT_EQ(OperatingSystemInfo{}.platform, "Unknown");
}

TEST(PicoPassthroughManager, DoesNothing) {
    PicoPassthroughManager::ResetPassthroughState();
    PicoPassthroughManager::DisablePassthrough();
    EXPECT_FALSE(PicoPassthroughManager::SetPassthroughEnabled(true));
    EXPECT_FALSE(PicoPassthroughManager::IsPassthroughEnabled());
}

}  // namespace
}  // namespace tevrin
