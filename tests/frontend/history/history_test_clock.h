// Pins the clock behind new entry IDs and connection stamps for the length of a test.
#pragma once

#include <chrono>

#include "frontend/history/date_time_extensions.h"

namespace test_support {

// Adds the time of day as plain durations to the midnight of the given date, with no time zone
// applied: hour 3 and 5 ms give midnight plus 10,800,005 ms.
inline tevrin::LocalDateTime local_date_time(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms) {
    using namespace std::chrono;
    return tevrin::LocalDateTime{local_days{year{y} / month{mo} / day{d}}.time_since_epoch() + hours{h} +
                                 minutes{mi} + seconds{s} + milliseconds{ms}};
}

class FixedHistoryClock {
  public:
    FixedHistoryClock(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms)
        : moment_(local_date_time(y, mo, d, h, mi, s, ms)) {
        // The installed clock captures this object and reads moment_ at each call, so advance()
        // takes effect at once.
        previous_ = tevrin::DateTimeExtensions::SetClock([this] { return moment_; });
    }
    // Puts back the clock found at construction, so nested instances must end in reverse order.
    ~FixedHistoryClock() { tevrin::DateTimeExtensions::SetClock(previous_); }
    FixedHistoryClock(const FixedHistoryClock&) = delete;
    FixedHistoryClock& operator=(const FixedHistoryClock&) = delete;

    tevrin::LocalDateTime now() const { return moment_; }
    void advance(std::chrono::milliseconds by) { moment_ += by; }

  private:
    tevrin::LocalDateTime moment_;
    tevrin::DateTimeExtensions::Clock previous_;
};

}  // namespace test_support
