#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/persistence/sorted_serializable_dictionary.h"
#include "platform/engine/serialization.h"

namespace {

using Dictionary = tevrin::SortedSerializableDictionary<int, std::string>;
using ::testing::ElementsAre;
using ::testing::Pair;

TEST(SortedSerializableDictionaryTest, EmptyMapAndEmptyListRoundTrip) {
    Dictionary empty;
    EXPECT_EQ(engine::serialize(empty), R"({"_entries":[]})");
    Dictionary restored;
    restored[7] = "stale";
    engine::deserialize(R"({"_entries":[]})", restored);
    EXPECT_TRUE(restored.empty());
}

TEST(SortedSerializableDictionaryTest, EntriesOutOfOrderAreRestoredSortedAndWrittenAscending) {
    Dictionary dictionary;
    engine::deserialize(
        R"({"_entries":[{"_key":3,"_value":"c"},{"_key":1,"_value":"a"},{"_key":2,"_value":"b"}]})",
        dictionary);
    EXPECT_THAT(dictionary, ElementsAre(Pair(1, "a"), Pair(2, "b"), Pair(3, "c")));
    // The list keeps the order it was read in until the next serialization.
    EXPECT_EQ(dictionary.entries().front().Key(), 3);
    EXPECT_EQ(engine::serialize(dictionary),
              R"({"_entries":[{"_key":1,"_value":"a"},{"_key":2,"_value":"b"},{"_key":3,"_value":"c"}]})");
}

TEST(SortedSerializableDictionaryTest, ListDoesNotFollowTheMapBetweenSerializations) {
    Dictionary dictionary;
    dictionary[5] = "five";
    engine::serialize(dictionary);
    dictionary[4] = "four";
    dictionary.erase(5);
    ASSERT_EQ(dictionary.entries().size(), 1u);
    EXPECT_EQ(dictionary.entries()[0].Key(), 5);
    EXPECT_EQ(dictionary.entries()[0].Value(), "five");
}

TEST(SortedSerializableDictionaryTest, ARepeatedKeyKeepsItsFirstValueAndTheRestoreGoesOn) {
    Dictionary dictionary;
    engine::deserialize(
        R"({"_entries":[{"_key":1,"_value":"first"},{"_key":1,"_value":"again"},{"_key":0,"_value":"z"}]})",
        dictionary);
    EXPECT_THAT(dictionary, ElementsAre(Pair(0, "z"), Pair(1, "first")));
}

TEST(SortedSerializableDictionaryTest, TextOfAnotherShapeFailsAndLeavesTheMap) {
    Dictionary dictionary;
    dictionary[1] = "kept";
    for (const char* text : {"", "[]", R"({"_entries":[{"_key":"x","_value":"a"}]})", R"({"entries":[]})"}) {
        EXPECT_THROW(engine::deserialize(text, dictionary), nlohmann::json::exception) << text;
    }
    EXPECT_THAT(dictionary, ElementsAre(Pair(1, "kept")));
}

}  // namespace
