// The 17-digit timestamp "yyyyMMddHHmmssfff" of connection times and the clock and calendar texts shown for
// it.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tevrin {

// A local date and time to the millisecond.
using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;

class DateTimeExtensions {
  public:
    // The clock texts of a timestamp that does not read as one.
    static constexpr const char* kUnreadableText = "  ";

    // `value` as yyyyMMddHHmmssfff: 17 zero-padded digits, no separators.
    static std::string ToTimestamp(LocalDateTime value);
    // {"HH:mm:ss", "dd/MM/yyyy"} of an exact 17-digit timestamp of a real date; two texts of two spaces
    // otherwise. The display culture is the invariant one.
    static std::array<std::string, 2> FromTimestamp(std::string_view timestampStr);
    // The exact parse behind FromTimestamp; false for anything but 17 digits of a real date and time.
    static bool TryParseTimestamp(std::string_view timestampStr, LocalDateTime& value);

    // The current local date and time.
    static LocalDateTime Now();
    // The current local time's timestamp read as a number, as connection times are stored.
    static std::uint64_t NowAsTimestampNumber();
    // Replaces the clock behind Now() (tests); an empty clock restores the system clock. Returns the
    // previous one.
    using Clock = std::function<LocalDateTime()>;
    static Clock SetClock(Clock clock);
};

}  // namespace tevrin
