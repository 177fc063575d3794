/*
 * Checks how a history entry derives its state from address, port, last connection, ID and label,
 * and how it is compared, copied and written out. The constructor sets the flags and both display
 * texts, and an ID of 0 makes it draw a new one from the current clock. The field table serves
 * both as the expected JSON form and as the means of comparing a copy with its original.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/history/history_element.h"
#include "frontend/history/history_id.h"
#include "frontend/history/history_test_clock.h"

namespace {

using tevrin::HistoryElement;
using tevrin::HistoryID;

struct ConstructorCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only characters
    // that GoogleTest accepts there.
    const char* name;
    std::uint64_t lastConnection;
    std::string label;
    bool bookmarked;
    bool tracked;
    std::string clock;
    std::string calendar;
};

void PrintTo(const ConstructorCase& c, std::ostream* os) {
    *os << c.name;
}

class HistoryElementConstructorTest : public ::testing::TestWithParam<ConstructorCase> {};

TEST_P(HistoryElementConstructorTest, FlagsAndDisplayTextsFollowLabelAndConnection) {
    const auto& c = GetParam();
    const HistoryElement entry("10.0.0.2", 9000, c.lastConnection, 77, c.label);
    EXPECT_EQ(entry.ID, 77u);
    EXPECT_EQ(entry.Address, "10.0.0.2");
    EXPECT_EQ(entry.Port, 9000u);
    EXPECT_EQ(entry.LastConnection, c.lastConnection);
    EXPECT_EQ(entry.IsBookmarked, c.bookmarked);
    EXPECT_EQ(entry.IsTrackedInHistory, c.tracked);
    EXPECT_EQ(entry.FormattedConnectionClock, c.clock);
    EXPECT_EQ(entry.FormattedConnectionCalendar, c.calendar);
}

// A label sets the bookmark flag and a nonzero last connection sets the tracked flag,
// independently of each other. Zero shows dashes, while 1 counts as a connection but is no
// readable timestamp, so it shows spaces.
INSTANTIATE_TEST_SUITE_P(Cases, HistoryElementConstructorTest,
                         ::testing::Values(ConstructorCase{"NeverConnected", 0, "", false, false, "--:--:--",
                                                           "--/--/--"},
                                           ConstructorCase{"NeverConnectedBookmark", 0, "Lab", true, false,
                                                           "--:--:--", "--/--/--"},
                                           ConstructorCase{"NoTimestamp", 1, "", false, true, "  ", "  "},
                                           ConstructorCase{"RealStamp", 20261218093045123ull, "Lab", true,
                                                           true, "09:30:45", "18/12/2026"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(HistoryElementTest, NewEntryTakesTheIDOfTheCurrentTimestamp) {
    // The clock must be fixed before the entry is built, because the constructor takes the ID.
    // This moment gives 20240101120000000, whose hash 2487607139 widens with its sign to the
    // expected number.
    test_support::FixedHistoryClock clock(2024, 1, 1, 12, 0, 0, 0);
    const HistoryElement entry("host", 1, 0, 0, "");
    EXPECT_EQ(entry.ID, 18446744071902191459ull);
}

TEST(HistoryElementTest, TwoEntriesOfOneMillisecondGetDifferentIDs) {
    test_support::FixedHistoryClock clock(2039, 8, 9, 10, 11, 12, 13);
    const HistoryElement first("a", 1, 0, 0, "");
    const HistoryElement second("b", 2, 0, 0, "");
    EXPECT_EQ(first.ID, HistoryID::FromTimestamp("20390809101112013"));
    // The clock still stands at millisecond 013, whose ID the first entry took, so the second gets
    // the ID of 014.
    EXPECT_EQ(second.ID, HistoryID::FromTimestamp("20390809101112014"));
}

TEST(HistoryElementTest, CopyKeepsAllNineFields) {
    HistoryElement original("srv", 4000, 20261218093045123ull, 5, "Label");
    // These two values differ from what the constructor derives (true and 09:30:45), so a copy
    // that derived them again instead of copying them would fail.
    original.IsTrackedInHistory = false;
    original.FormattedConnectionClock = "x";
    const HistoryElement copy(original);
    EXPECT_EQ(HistoryElement::Fields().to_json(copy), HistoryElement::Fields().to_json(original));
}

struct EqualsCase {
    const char* name;
    std::uint64_t id;
    std::string address;
    std::uint32_t port;
    bool equal;
};

void PrintTo(const EqualsCase& c, std::ostream* os) {
    *os << c.name;
}

class HistoryElementEqualsTest : public ::testing::TestWithParam<EqualsCase> {};

// Each case is compared with an entry of ID 10 at Server.local:9000, once through the pointer
// overload and once through the bound value; both must agree. A matching ID is enough even when
// address and port differ.
TEST_P(HistoryElementEqualsTest, SameIDOrExactAddressAndPort) {
    const HistoryElement entry("Server.local", 9000, 0, 10, "");
    const auto& c = GetParam();
    const auto other = std::make_shared<HistoryElement>(c.address, c.port, 0, c.id, "");
    EXPECT_EQ(entry.Equals(other.get()), c.equal);
    EXPECT_EQ(entry.Equals(binding::Value(other)), c.equal);
}

INSTANTIATE_TEST_SUITE_P(Cases, HistoryElementEqualsTest,
                         ::testing::Values(EqualsCase{"SameID", 10, "elsewhere", 1, true},
                                           EqualsCase{"SameAddressAndPort", 11, "Server.local", 9000, true},
                                           EqualsCase{"OtherLetterCase", 11, "server.local", 9000, false},
                                           EqualsCase{"OtherPort", 11, "Server.local", 9001, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(HistoryElementTest, EqualsIsFalseForNothingAndForOtherValues) {
    const HistoryElement entry("a", 1, 0, 10, "");
    // The cast selects the pointer overload.
    EXPECT_FALSE(entry.Equals(static_cast<const HistoryElement*>(nullptr)));
    EXPECT_FALSE(entry.Equals(binding::Value()));
    // The number equals the entry's ID, yet a value that holds no entry is not equal to it.
    EXPECT_FALSE(entry.Equals(binding::Value(std::uint64_t{10})));
}

TEST(HistoryElementTest, CompareToOrdersByLastConnection) {
    // Address and port are the same in both, so only the last connection can decide the order.
    const HistoryElement older("a", 1, 20200101000000000ull, 1, "");
    const HistoryElement newer("a", 1, 20210101000000000ull, 2, "");
    EXPECT_LT(older.CompareTo(&newer), 0);
    EXPECT_GT(newer.CompareTo(&older), 0);
    EXPECT_EQ(older.CompareTo(&older), 0);
    // A null entry sorts before an existing one.
    EXPECT_GT(older.CompareTo(nullptr), 0);
}

TEST(HistoryElementTest, ToStringListsTheFields) {
    const HistoryElement entry("10.1.2.3", 9000, 20261218093045123ull, 42, "Lab");
    // The date comes before the clock here, joined by a slash, and a space follows the label.
    EXPECT_EQ(entry.ToString(),
              "HistoryElement 42: Lab \n10.1.2.3:9000 - 18/12/2026/09:30:45\nTracked:True Bookmarked:True");
}

TEST(HistoryElementTest, FieldTableWritesTheNineMembersInDeclarationOrder) {
    // The address holds a real line feed, which the JSON must show as a backslash and an n. The ID
    // lies above the signed 64-bit range, so it must be written as unsigned.
    const HistoryElement entry("h\nost", 7, 0, 18446744071902191459ull, "");
    EXPECT_EQ(HistoryElement::Fields().to_json_text(entry),
              R"({"ID":18446744071902191459,"Address":"h\nost","Port":7,"Label":"","LastConnection":0,)"
              R"("IsBookmarked":false,"IsTrackedInHistory":false,"FormattedConnectionClock":"--:--:--",)"
              R"("FormattedConnectionCalendar":"--/--/--"})");
}

}  // namespace
