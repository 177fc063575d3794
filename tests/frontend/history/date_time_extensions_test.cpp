/*
 * Checks the conversion between a local date and time and its seventeen-digit text, and the
 * replaceable clock behind Now. The text holds four digits of year, two each of month, day, hour,
 * minute and second, and three of milliseconds. Writing, display and reading back are tested
 * separately, then writing and reading as a round trip. The clock is static state, so the test
 * that replaces it also puts the earlier one back.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "frontend/history/date_time_extensions.h"
#include "frontend/history/history_test_clock.h"

namespace {

using tevrin::DateTimeExtensions;
using tevrin::LocalDateTime;

constexpr auto at = test_support::local_date_time;

TEST(DateTimeExtensionsTest, ToTimestampPadsEveryPartToSeventeenDigits) {
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(at(2026, 12, 18, 9, 30, 45, 123)), "20261218093045123");
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(at(2024, 1, 1, 12, 0, 0, 0)), "20240101120000000");
    // Year 987 becomes 0987 and millisecond 6 becomes 006; without the zeros the later digits
    // would shift out of their positions.
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(at(987, 2, 3, 0, 4, 5, 6)), "09870203000405006");
}

struct FromTimestampCase {
    std::string text;
    std::array<std::string, 2> texts;
};

// GoogleTest finds this overload through the type's namespace and prints the input text when a
// case fails.
void PrintTo(const FromTimestampCase& c, std::ostream* os) {
    *os << c.text;
}

class FromTimestampTest : public ::testing::TestWithParam<FromTimestampCase> {};

TEST_P(FromTimestampTest, GivesClockAndCalendarOrTwoSpaces) {
    EXPECT_EQ(DateTimeExtensions::FromTimestamp(GetParam().text), GetParam().texts);
}

// Both display texts are two spaces when the timestamp is rejected, so neither half is ever filled
// alone.
const std::array<std::string, 2> kUnreadable{"  ", "  "};

INSTANTIATE_TEST_SUITE_P(Texts, FromTimestampTest,
                         ::testing::Values(FromTimestampCase{"20261218093045123", {"09:30:45", "18/12/2026"}},
                                           FromTimestampCase{"20240229235959999", {"23:59:59", "29/02/2024"}},
                                           FromTimestampCase{"0", kUnreadable},
                                           FromTimestampCase{"1", kUnreadable},
                                           FromTimestampCase{"", kUnreadable},
                                           // Not a leap year, month 13, hour 24, second 60, year 0.
                                           FromTimestampCase{"20230229120000000", kUnreadable},
                                           FromTimestampCase{"20261318093045123", kUnreadable},
                                           FromTimestampCase{"20261218243045123", kUnreadable},
                                           FromTimestampCase{"20261218093060123", kUnreadable},
                                           FromTimestampCase{"00001218093045123", kUnreadable},
                                           // One digit too many or too few, white space, a sign.
                                           FromTimestampCase{"202612180930451234", kUnreadable},
                                           FromTimestampCase{"2026121809304512", kUnreadable},
                                           FromTimestampCase{" 20261218093045123", kUnreadable},
                                           FromTimestampCase{"2026121809 045123", kUnreadable},
                                           FromTimestampCase{"+2026121809304512", kUnreadable}));

TEST(DateTimeExtensionsTest, ATimestampReadsBackAsTheSameMoment) {
    const LocalDateTime moment = at(2031, 7, 4, 18, 5, 9, 87);
    LocalDateTime parsed;
    // Stops the test on a failed parse, since comparing the moment would then say nothing. The 87
    // milliseconds must travel as 087.
    ASSERT_TRUE(DateTimeExtensions::TryParseTimestamp(DateTimeExtensions::ToTimestamp(moment), parsed));
    EXPECT_EQ(parsed, moment);
}

TEST(DateTimeExtensionsTest, ReplacedClockDrivesNowUntilRestored) {
    const LocalDateTime fixed = at(2024, 1, 1, 12, 0, 0, 0);
    const auto previous = DateTimeExtensions::SetClock([fixed] { return fixed; });
    EXPECT_EQ(DateTimeExtensions::Now(), fixed);
    // SetClock returned the clock it replaced; leaving the fixed one in place would freeze Now for
    // later tests in this process.
    DateTimeExtensions::SetClock(previous);
    EXPECT_NE(DateTimeExtensions::Now(), fixed);
}

}  // namespace
