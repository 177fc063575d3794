/*
 * Fixes which texts count as a number and which fault a refused one gets. The read_ form returns a
 * fault beside the value and the parse_ form returns an optional. The integer table runs both over
 * the same text, so that the two cannot disagree unnoticed. Further tables cover type limits,
 * floating point and the clean-up of lenient input, which rewrites text without parsing it.
 */
#include "platform/text/number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using text::NumberFault;

// The value counts only when the fault is None; the zeros in the refused rows are fillers. The
// text is a std::string so that a row can hold a NUL byte.
struct IntegerCase {
    std::string text;
    NumberFault fault;
    int value;
};

// Overflow wins over trailing junk: twenty nines followed by "x" are OutOfRange, while "1x" is
// NotANumber.
TEST(NumberTest, IntegersAreTheWholeTextAndInTheRange) {
    // Range [-5, 300].
    const IntegerCase cases[] = {
        {"0", NumberFault::None, 0},
        {"300", NumberFault::None, 300},
        {"-5", NumberFault::None, -5},
        {"-0", NumberFault::None, 0},
        {"007", NumberFault::None, 7},
        {"301", NumberFault::OutOfRange, 0},
        {"-6", NumberFault::OutOfRange, 0},
        {"99999999999999999999", NumberFault::OutOfRange, 0},
        {"99999999999999999999x", NumberFault::OutOfRange, 0},
        {"", NumberFault::NotANumber, 0},
        {"-", NumberFault::NotANumber, 0},
        {"+1", NumberFault::NotANumber, 0},
        {" 1", NumberFault::NotANumber, 0},
        {"1 ", NumberFault::NotANumber, 0},
        {"1x", NumberFault::NotANumber, 0},
        {"1.0", NumberFault::NotANumber, 0},
        {"1e2", NumberFault::NotANumber, 0},
        {"0x10", NumberFault::NotANumber, 0},
        {"--1", NumberFault::NotANumber, 0},
        {std::string("1\0", 2), NumberFault::NotANumber, 0},
        {"\xD9\xA1", NumberFault::NotANumber, 0},  // an Arabic-Indic digit one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const auto read = text::read_integer<int>(c.text, -5, 300);
        EXPECT_EQ(read.fault, c.fault);
        if (c.fault == NumberFault::None) {
            EXPECT_EQ(read.value, c.value);
            EXPECT_EQ(text::parse_integer<int>(c.text, -5, 300), c.value);
        } else {
            EXPECT_EQ(text::parse_integer<int>(c.text, -5, 300), std::nullopt);
        }
    }
}

// The sign is refused by its form, not its value: "-0" would equal 0, which lies in the range, yet
// a lower bound of 0 rules out any minus. With the lower bound -5 above, the same text reads as 0.
TEST(NumberTest, ARangeThatStaysAtOrAboveZeroTakesNoSign) {
    EXPECT_EQ(text::parse_integer<int>("-0", 0), std::nullopt);
    // No bounds are given here, so the lowest value of the unsigned type, 0, brings in the same
    // rule.
    EXPECT_EQ(text::parse_integer<unsigned>("-0"), std::nullopt);
    EXPECT_EQ(text::parse_integer<long>("0", 0), 0);
    EXPECT_EQ(text::parse_float("-0", 0.0f), std::nullopt);
    EXPECT_EQ(text::parse_double("-0.0", 0.0), std::nullopt);
}

// Without bounds the type's own limits apply. Accepted limits are paired with their neighbour one
// step outside: 2147483647 is read, 2147483648 is OutOfRange.
TEST(NumberTest, IntegersReachTheLimitsOfTheirType) {
    EXPECT_EQ(text::parse_integer<std::int32_t>("-2147483648"), INT32_MIN);
    EXPECT_EQ(text::parse_integer<std::int32_t>("2147483647"), INT32_MAX);
    EXPECT_EQ(text::read_integer<std::int32_t>("2147483648").fault, NumberFault::OutOfRange);
    EXPECT_EQ(text::read_integer<std::int32_t>("-2147483649").fault, NumberFault::OutOfRange);
    EXPECT_EQ(text::parse_integer<std::uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(text::read_integer<std::uint64_t>("18446744073709551616").fault, NumberFault::OutOfRange);
    // NotANumber rather than OutOfRange, because an unsigned type accepts no sign at all.
    EXPECT_EQ(text::read_integer<std::uint32_t>("-1").fault, NumberFault::NotANumber);
}

TEST(NumberTest, FloatsAreFiniteWholeTextsInTheRange) {
    struct Case {
        std::string text;
        // Empty for a refused text; the parse_ form does not tell which fault it was.
        std::optional<double> value;
    };
    // Range [-10, 10].
    const Case cases[] = {
        {"2", 2.0},      {"-0.5", -0.5}, {".5", 0.5},   {"5.", 5.0}, {"1e1", 10.0},
        {"10.0001", {}}, {"-11", {}},    {"1e400", {}}, {"inf", {}}, {"-infinity", {}},
        {"nan", {}},     {"", {}},       {"+1", {}},    {" 1", {}},  {"1 ", {}},
        {"1,5", {}},     {"0x1p2", {}},  {"1e", {}},    {"-", {}},   {".", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(text::parse_double(c.text, -10.0, 10.0), c.value);
        const auto as_float = text::parse_float(c.text, -10.0f, 10.0f);
        EXPECT_EQ(as_float.has_value(), c.value.has_value());
        // The check above does not stop the test on a mismatch, so both optionals are tested
        // before they are dereferenced.
        if (as_float && c.value) {
            EXPECT_FLOAT_EQ(*as_float, static_cast<float>(*c.value));
        }
    }
    // Past what a float holds, though a double would.
    EXPECT_EQ(text::parse_float("1e39"), std::nullopt);
    EXPECT_EQ(text::parse_double("1e39"), 1e39);
}

// Outer blanks go first, then one leading plus, so "+ 1" keeps its inner blank as " 1". The plus
// stays when it stands alone or before a minus. What is left can still be refused: the strict
// readers take neither "+1" nor " 1".
TEST(NumberTest, LenientNumbersDropBlanksAndOnePlus) {
    const std::pair<std::string, std::string> cases[] = {
        {" 12 ", "12"}, {"\t+12\r\n", "12"}, {"+", "+"},  {"+-1", "+-1"},
        {"++1", "+1"},  {"-1", "-1"},        {"   ", ""}, {"+ 1", " 1"},
    };
    for (const auto& [given, lenient] : cases) {
        EXPECT_EQ(text::lenient_number(given), lenient) << testing::PrintToString(given);
    }
}

}  // namespace
