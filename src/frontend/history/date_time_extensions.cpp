#include "frontend/history/date_time_extensions.h"

#include <fmt/format.h>

#include <ctime>
#include <mutex>

#include "platform/binding/value.h"

namespace tevrin {
namespace {

using namespace std::chrono;

std::mutex clock_mutex;
DateTimeExtensions::Clock clock_override;

LocalDateTime system_now() {
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    const std::time_t seconds = system_clock::to_time_t(time_point_cast<std::chrono::seconds>(now));
    const auto millis = now.time_since_epoch() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    return LocalDateTime{day.time_since_epoch() + hours{local.tm_hour} + minutes{local.tm_min} +
                         std::chrono::seconds{local.tm_sec} + millis};
}

// Reads `count` decimal digits at `at`; the caller has checked that they are digits.
int digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::uint64_t DateTimeExtensions::NowAsTimestampNumber() {
    // Seventeen digits always fit.
    return *binding::parse_uint64(ToTimestamp(Now()));
}

std::string DateTimeExtensions::ToTimestamp(LocalDateTime value) {
    const auto day = floor<days>(value);
    const year_month_day date{day};
    const hh_mm_ss time{value - day};
    return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}{:03}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count(),
                       time.subseconds().count());
}

bool DateTimeExtensions::TryParseTimestamp(std::string_view timestampStr, LocalDateTime& value) {
    if (timestampStr.size() != 17) {
        return false;
    }
    for (const char c : timestampStr) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    const year_month_day date{year{digits(timestampStr, 0, 4)},
                              month{static_cast<unsigned>(digits(timestampStr, 4, 2))},
                              day{static_cast<unsigned>(digits(timestampStr, 6, 2))}};
    const int hour = digits(timestampStr, 8, 2);
    const int minute = digits(timestampStr, 10, 2);
    const int second = digits(timestampStr, 12, 2);
    // Year 0 is no calendar year of the clock the timestamps come from.
    if (!date.ok() || date.year() < year{1} || hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    value = LocalDateTime{local_days{date}.time_since_epoch() + hours{hour} + minutes{minute} +
                          seconds{second} + milliseconds{digits(timestampStr, 14, 3)}};
    return true;
}

std::array<std::string, 2> DateTimeExtensions::FromTimestamp(std::string_view timestampStr) {
    LocalDateTime value;
    if (!TryParseTimestamp(timestampStr, value)) {
        return {kUnreadableText, kUnreadableText};
    }
    const auto day = floor<days>(value);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(value - day)};
    return {fmt::format("{:02}:{:02}:{:02}", time.hours().count(), time.minutes().count(),
                        time.seconds().count()),
            fmt::format("{:02}/{:02}/{:04}", static_cast<unsigned>(date.day()),
                        static_cast<unsigned>(date.month()), static_cast<int>(date.year()))};
}

LocalDateTime DateTimeExtensions::Now() {
    Clock clock;
    {
        std::lock_guard lock(clock_mutex);
        clock = clock_override;
    }
    return clock ? clock() : system_now();
}

DateTimeExtensions::Clock DateTimeExtensions::SetClock(Clock clock) {
    std::lock_guard lock(clock_mutex);
    std::swap(clock, clock_override);
    return clock;
}

}  // namespace tevrin
