/*
 * Checks the dictionary that holds entries by ID and presents them as two collections, history for
 * tracked entries and bookmarks for bookmarked ones. Entries go in through SetValue and are read
 * back by key path, by position or as whole lists. The order of each collection is cached: writes
 * through the dictionary mark it as outdated and the next query sorts again, so several tests
 * query once before they change something.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/history/data_source_history_dictionary.h"
#include "frontend/history/history_scene_fixture.h"

namespace {

using ::testing::ElementsAre;
using tevrin::DataSourceHistoryDictionary;
using tevrin::HistoryEntry;

class DictionaryTest : public ::testing::Test {
  protected:
    // Stores through the framework's set operation, as the store does.
    HistoryEntry add(std::uint64_t id, std::uint64_t lastConnection, bool bookmarked, bool tracked) {
        auto entry = test_support::saved_entry(id, "10.0.0." + std::to_string(id), 9000, lastConnection, "");
        entry->IsBookmarked = bookmarked;
        entry->IsTrackedInHistory = tracked;
        // The key is the ID as text. Setting an empty value under a key removes the entry instead.
        dictionary.SetValue(std::to_string(id), binding::Value(entry));
        return entry;
    }

    DataSourceHistoryDictionary dictionary{"history", "bookmarks"};
};

TEST_F(DictionaryTest, HistoryCountsTrackedEntriesWhileItsValueListsEveryEntry) {
    add(1, 20240101000000000ull, false, true);
    add(2, 0, true, false);
    add(3, 20240102000000000ull, false, true);
    // Entry 2 is bookmarked but not tracked: it is missing from the count of 2 and still present
    // in the list of 3. The bookmarks list, by contrast, is filtered.
    EXPECT_EQ(dictionary.GetCollectionCount("history"), 2);
    const auto all = dictionary.GetValue("history").as_object<binding::ValueList>();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->size(), 3u);
    const auto bookmarks = dictionary.GetValue("bookmarks").as_object<binding::ValueList>();
    ASSERT_NE(bookmarks, nullptr);
    EXPECT_EQ(bookmarks->size(), 1u);
}

TEST_F(DictionaryTest, NewestConnectionFirstAndNeverConnectedLastInTheOrderAdded) {
    add(10, 0, true, false);
    add(11, 20240101000000000ull, true, true);
    add(12, 0, true, false);
    add(13, 20250101000000000ull, true, true);
    // Entries 10 and 12 have no connection time, so they follow the dated ones and keep the order
    // in which they were added.
    EXPECT_THAT(dictionary.GetBookmarkedElementsOrdered(), ElementsAre("13", "11", "10", "12"));
    EXPECT_THAT(dictionary.GetHistoryElementsOrdered(), ElementsAre("13", "11"));
    EXPECT_THAT(*dictionary.GetCollectionKeyPathRange("bookmarks", 1, 2), ElementsAre("11", "10"));
}

TEST_F(DictionaryTest, ANewLastConnectionMovesTheEntryToTheFrontAtTheNextQuery) {
    add(1, 20240101000000000ull, true, true);
    add(2, 20240102000000000ull, true, true);
    add(3, 20240103000000000ull, true, true);
    // This query builds the cached order, without which the change below could not show that an
    // outdated order is replaced.
    ASSERT_EQ(dictionary.GetNthCollectionKeyPathAt("history", 0), "3");
    dictionary.SetField("1", "LastConnection", binding::Value(std::uint64_t{20240104000000000ull}));
    EXPECT_EQ(dictionary.GetNthCollectionKeyPathAt("history", 0), "1");
    EXPECT_EQ(dictionary.GetNthCollectionKeyPathAt("bookmarks", 0), "1");
}

TEST_F(DictionaryTest, AFieldThatMarksNoOrderLeavesTheCachedOrder) {
    auto entry = add(1, 20240101000000000ull, true, true);
    add(2, 20240102000000000ull, true, true);
    ASSERT_THAT(dictionary.GetHistoryElementsOrdered(), ElementsAre("2", "1"));
    // Written straight on the shared entry: no marking, so the cached order stays.
    entry->LastConnection = 20990101000000000ull;
    EXPECT_THAT(dictionary.GetHistoryElementsOrdered(), ElementsAre("2", "1"));
    dictionary.SetField("2", "Label", binding::Value("x"));
    EXPECT_THAT(dictionary.GetHistoryElementsOrdered(), ElementsAre("2", "1"));
    // The flag was already true, but writing it marks the order as outdated anyway. The new sort
    // now sees the 2099 time on entry 1 and puts it first.
    dictionary.SetField("2", "IsTrackedInHistory", binding::Value(true));
    EXPECT_THAT(dictionary.GetHistoryElementsOrdered(), ElementsAre("1", "2"));
}

struct ReadCase {
    const char* keyPath;
    std::string expected;
};

TEST_F(DictionaryTest, ValueReadsByIDAndFieldKeyPath) {
    add(5, 20261218093045123ull, true, true);
    const ReadCase cases[] = {
        {"5", "entry:5"},
        {"5.Address", "10.0.0.5"},
        {"5.Port", "9000"},
        {"5.FormattedConnectionClock", "09:30:45"},
        {"5.IsBookmarked", "True"},
        {"5.Label.x", "none"},  // everything after the first point is one field name
        {"5.label", "none"},    // field names are case-sensitive
        {"5.", "none"},
        {"6.Address", "none"},
        {"6", "none"},
        {"", "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test_support::describe(dictionary.GetValue(c.keyPath)), c.expected) << c.keyPath;
    }
}

TEST_F(DictionaryTest, QueriesOutsideACollectionGiveNothing) {
    add(1, 20240101000000000ull, true, true);
    add(2, 0, true, false);
    // Two entries are stored but one is tracked, so history ends at position 0, while position 1
    // is valid in bookmarks.
    EXPECT_EQ(dictionary.GetNthCollectionKeyPathAt("history", 1), "");  // at the count
    EXPECT_EQ(dictionary.GetNthCollectionKeyPathAt("history", -1), "");
    EXPECT_EQ(dictionary.GetNthCollectionKeyPathAt("bookmarks", 1), "2");
    EXPECT_EQ(dictionary.GetNthCollectionKeyPathAt("History", 0), "");
    EXPECT_EQ(dictionary.GetCollectionCount("favourites"), 0);
    EXPECT_EQ(dictionary.GetCollectionKeyPathRange("favourites", 0, 1), std::nullopt);
    EXPECT_EQ(dictionary.GetCollectionItemInfoForID("favourites", 1), std::nullopt);
    EXPECT_FALSE(dictionary.IsCollectionAtKeyPath("history"));
}

TEST_F(DictionaryTest, CollectionItemInfoGivesThePositionOrMinusOne) {
    add(1, 20240101000000000ull, true, true);
    add(2, 0, true, false);
    EXPECT_EQ(dictionary.GetCollectionItemInfoForID("bookmarks", 2),
              (binding::CollectionItemIdentifier{"2", 1}));
    // A stored entry outside the collection and an unknown ID give the same answer, the ID with
    // position -1. An unknown collection gives no identifier at all.
    EXPECT_EQ(dictionary.GetCollectionItemInfoForID("history", 2),
              (binding::CollectionItemIdentifier{"2", -1}));
    EXPECT_EQ(dictionary.GetCollectionItemInfoForID("history", 99),
              (binding::CollectionItemIdentifier{"99", -1}));
}

TEST_F(DictionaryTest, RemovalLeavesTheOrderOfTheRestAndAReAddedKeyGoesLast) {
    // All connection times are 0, so the order seen is purely the order of adding.
    add(1, 0, true, false);
    add(2, 0, true, false);
    add(3, 0, true, false);
    dictionary.SetValue("2", binding::Value());
    dictionary.SetValue("404", binding::Value());  // not stored: only the orders are marked
    EXPECT_THAT(dictionary.GetBookmarkedElementsOrdered(), ElementsAre("1", "3"));
    // Entry 2 was removed, so it returns at the end, whereas entry 1 is still stored and is
    // replaced where it stands.
    add(2, 0, true, false);
    add(1, 0, true, false);  // stored again: keeps its place
    EXPECT_THAT(dictionary.GetBookmarkedElementsOrdered(), ElementsAre("1", "3", "2"));
}

}  // namespace
