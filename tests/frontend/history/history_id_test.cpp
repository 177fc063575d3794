/*
 * Checks that IDs are a 32-bit hash of the timestamp text widened to 64 bits, and that New moves
 * on by a millisecond until it finds an ID not yet taken.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "frontend/history/date_time_extensions.h"
#include "frontend/history/history_id.h"
#include "frontend/history/history_test_clock.h"

namespace {

using tevrin::HistoryID;

TEST(HistoryIDTest, HashesTheWorkedExampleAndWidensWithTheSign) {
    // 20240101120000000 hashes to 2487607139, which is 2^31 or more and so is widened with its sign.
    EXPECT_EQ(HistoryID::FromTimestamp("20240101120000000"), 18446744071902191459ull);
    for (const char* text : {"20261218093045123", "19991231235959999", "0", ""}) {
        const std::uint64_t id = HistoryID::FromTimestamp(text);
        // Sign widening leaves either a value below 2^31 or one in the top 2^31 of the 64-bit
        // range; the unsigned subtraction wraps to that lower bound.
        EXPECT_TRUE(id < (1ull << 31) || id >= 0ull - (1ull << 31)) << text;
    }
}

TEST(HistoryIDTest, TheSameMillisecondTwiceGivesTheNextMillisecondsID) {
    test_support::FixedHistoryClock clock(2041, 3, 5, 10, 20, 30, 400);
    const std::uint64_t first = HistoryID::New();
    const std::uint64_t second = HistoryID::New();
    EXPECT_EQ(first, HistoryID::FromTimestamp("20410305102030400"));
    EXPECT_EQ(second, HistoryID::FromTimestamp("20410305102030401"));
    EXPECT_TRUE(HistoryID::IsTaken(first));
    EXPECT_TRUE(HistoryID::IsTaken(second));
}

// Reserving milliseconds 000 and 001 makes New step twice, so one retry would not be enough.
TEST(HistoryIDTest, AReservedIDIsNeverHandedOut) {
    test_support::FixedHistoryClock clock(2041, 3, 6, 0, 0, 0, 0);
    HistoryID::Reserve(HistoryID::FromTimestamp("20410306000000000"));
    HistoryID::Reserve(HistoryID::FromTimestamp("20410306000000001"));
    EXPECT_EQ(HistoryID::New(), HistoryID::FromTimestamp("20410306000000002"));
}

}  // namespace
