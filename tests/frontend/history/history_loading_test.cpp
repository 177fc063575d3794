#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/history/history_scene_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class HistoryLoadingTest : public test_support::HistorySceneFixture {
  protected:
    // Three entries written by a store of an earlier run.
    std::string saved_history() {
        build_scene();
        store->AddEntry(test_support::saved_entry(30, "10.0.0.30", 9000, 20240101090000000ull, ""));
        store->AddEntry(test_support::saved_entry(10, "10.0.0.10", 9001, 0, "Bookmark"));
        store->AddEntry(test_support::saved_entry(20, "host.local", 9002, 20250101090000000ull, "Both"));
        return store->GetServersSerialized();
    }
};

TEST_F(HistoryLoadingTest, LoadingRestoresEntriesInOrderAndWritesNothing) {
    const std::string history = saved_history();
    const auto before = file_text();
    const auto written = std::filesystem::last_write_time(data_file());
    restart();
    EXPECT_THAT(stored_ids(), ElementsAre(30u, 10u, 20u));
    EXPECT_EQ(store->GetServersSerialized(), history);
    EXPECT_THAT(*store->GetCollectionKeyPathRange("history", 0, 2), ElementsAre("20", "30"));
    EXPECT_EQ(file_text(), before);
    EXPECT_EQ(std::filesystem::last_write_time(data_file()), written);
    EXPECT_THAT(data_dir_files(), ElementsAre("data.tevrin"));
    // The next real change writes the file again.
    store->UpdateEntryField(*store->servers().get(10), "Label", binding::Value("Renamed"), -1);
    EXPECT_THAT(*file_text(), HasSubstr("Renamed"));
}

TEST_F(HistoryLoadingTest, LoadingNotifiesEachEntryInsideOneChangeSet) {
    saved_history();
    restart();
    const auto& events = store->events;
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), "begin");
    EXPECT_EQ(events.back(), "end");
    EXPECT_EQ(std::count(events.begin(), events.end(), "set 30 entry:30"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "20 entry:20 DatumAdded atomic"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "bookmarks entry:10 CollectionItemAdded"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "history entry:10 CollectionItemAdded atomic"), 0);
}

TEST_F(HistoryLoadingTest, ARepeatedKeyReplacesTheEarlierEntryInItsPlace) {
    write_data_file(R"({"entries":[{"key":1,"value":{"ID":1,"Address":"first","IsBookmarked":true}},)"
                    R"({"key":2,"value":{"ID":2,"Address":"second","IsBookmarked":true}},)"
                    R"({"key":1,"value":{"ID":1,"Address":"again","IsBookmarked":true}}]})");
    build_scene();
    EXPECT_THAT(stored_ids(), ElementsAre(1u, 2u));
    EXPECT_EQ((*store->servers().get(1))->Address, "again");
}

TEST_F(HistoryLoadingTest, EntriesAreStoredUnderTheIDInsideTheirValueWithDefaultsForMissingMembers) {
    write_data_file(R"({"entries":[{"value":{"Address":"x","ID":5,"Unknown":[1]},"key":99}]})");
    build_scene();
    ASSERT_THAT(stored_ids(), ElementsAre(5u));
    const auto& entry = **store->servers().get(5);
    EXPECT_EQ(entry.Address, "x");
    EXPECT_EQ(entry.Port, 0u);
    EXPECT_EQ(entry.Label, "");
    EXPECT_EQ(entry.LastConnection, 0u);
    EXPECT_FALSE(entry.IsBookmarked);
    EXPECT_FALSE(entry.IsTrackedInHistory);
    EXPECT_EQ(entry.FormattedConnectionClock, "");
    EXPECT_EQ(entry.FormattedConnectionCalendar, "");
}

TEST_F(HistoryLoadingTest, AnEmptyHistoryLoadsEmptyAndWritesNothing) {
    write_data_file(R"({"entries":[]})");
    const auto before = file_text();
    build_scene();
    EXPECT_TRUE(store->servers().empty());
    EXPECT_EQ(file_text(), before);
    EXPECT_THAT(data_dir_files(), ElementsAre("data.tevrin"));
}

TEST_F(HistoryLoadingTest, AnUnreadableHistoryIsKeptBesideTheFileOnceBeforeItIsReplaced) {
    const std::string unreadable = R"({"entries":[{"key":1,"value":{"ID":1,"Port":"not a number"}}]})";
    write_data_file(unreadable);
    const auto original = file_text();
    build_scene();
    EXPECT_TRUE(store->servers().empty());
    auto names = data_dir_files();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "data.tevrin");
    EXPECT_THAT(names[1], StartsWith("data.tevrin.unreadable-"));
    EXPECT_EQ(engine::read_file(data_dir() / names[1]), original);
    const auto warnings = log_.texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "[IOUtilities]: The history in " + data_file().string() +
                               " cannot be read; the file is kept as " + (data_dir() / names[1]).string() +
                               " before it is replaced");
    io->PreserveUnreadableFile();  // once per run
    EXPECT_EQ(data_dir_files().size(), 2u);
    // The next save replaces the data file; the next start reads it and keeps nothing more.
    store->AddEntry(test_support::saved_entry(8, "10.0.0.8", 1, 0, "L"));
    restart();
    EXPECT_THAT(stored_ids(), ElementsAre(8u));
    EXPECT_EQ(data_dir_files().size(), 2u);
}

// A damaged separator leaves no history part: the history lies inside a settings part that is no JSON.
// The file is kept before the next save replaces it; a file of settings JSON alone keeps nothing.
TEST_F(HistoryLoadingTest, AFileWithADamagedSeparatorIsKeptBesideIt) {
    const std::string history = saved_history();
    restart_player();
    engine::write_file_atomically(data_file(), R"({"DefaultPort":9999})" + std::string("\nP\n") + history);
    const auto original = file_text();
    build_scene();
    EXPECT_TRUE(store->servers().empty());
    const auto names = data_dir_files();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_THAT(names[1], StartsWith("data.tevrin.unreadable-"));
    EXPECT_EQ(engine::read_file(data_dir() / names[1]), original);
    EXPECT_EQ(log_.texts(engine::LogLevel::Warning).size(), 1u);

    restart_player();
    for (const auto& name : data_dir_files()) {
        std::filesystem::remove(data_dir() / name);
    }
    engine::write_file_atomically(data_file(), R"({"DefaultPort":9999})");
    log_.clear();
    build_scene();
    EXPECT_THAT(data_dir_files(), ElementsAre("data.tevrin"));
    EXPECT_TRUE(log_.texts(engine::LogLevel::Warning).empty());
}

TEST_F(HistoryLoadingTest, TextsOfAnotherShapeCountAsUnreadable) {
    const char* shapes[] = {"not json",
                            "[]",
                            "{}",
                            R"({"entries":{}})",
                            R"({"entries":[1]})",
                            R"({"entries":[{"key":-1,"value":{}}]})",
                            R"({"entries":[{"key":1}]})",
                            R"({"entries":[{"key":1,"value":[]}]})",
                            R"({"entries":[{"key":1,"value":{"ID":-5}}]})",
                            R"({"entries":[{"key":1,"value":{"Port":4294967296}}]})",
                            R"({"entries":[{"key":1,"value":{"IsBookmarked":1}}]})"};
    for (const char* history : shapes) {
        EXPECT_THROW(tevrin::DataSourceHistory::ParseServers(history), std::exception) << history;
    }
}

// Every prefix of a saved file, and the file with each byte flipped, loads without a crash: either
// whole entries or nothing, with the unreadable file kept.
TEST_F(HistoryLoadingTest, TruncatedOrFlippedFilesLoadWithoutACrash) {
    const std::string history = saved_history();
    const std::string whole = settings_json() + "\n\n\n" + history;
    // A fresh data file and store in the running scene each time (loading needs no settings store).
    auto load = [&](const std::string& text) {
        engine::remove_stale_temporaries(data_file());
        for (const auto& name : data_dir_files()) {
            std::filesystem::remove(data_dir() / name);
        }
        engine::write_file_atomically(data_file(), text);
        auto& dataObject = create("Data");
        dataObject.add_component<tevrin::IOUtilities>();
        auto& historyObject = create("History", nullptr, false);
        auto& loaded = historyObject.add_component<tevrin::DataSourceHistory>();
        loaded.SetDataSourceType(tevrin::DataSourceHistory::kDataSourceType);
        historyObject.set_active(true);
        for (const auto& [id, entry] : loaded.servers()) {
            EXPECT_EQ(id, entry->ID);
        }
        const std::size_t count = loaded.servers().size();
        engine::destroy_immediate(historyObject);
        engine::destroy_immediate(dataObject);
        return count;
    };
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // A prefix cut inside the history part is no JSON: it loads nothing.
        EXPECT_EQ(load(whole.substr(0, length)), 0u) << length;
    }
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::string flipped = whole;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
        EXPECT_LE(load(flipped), 3u) << at;
    }
    EXPECT_EQ(load(whole), 3u);
}

}  // namespace

namespace {

// A NUL byte in place of one of the separator's line feeds leaves no separator; the text before the NUL
// is settings JSON, but the whole settings part is not, so the file is kept before a save replaces it.
TEST_F(HistoryLoadingTest, ANulInPlaceOfASeparatorLineFeedKeepsTheFile) {
    const std::string history = saved_history();
    for (std::size_t at = 0; at < 3; ++at) {
        restart_player();
        for (const auto& name : data_dir_files()) {
            std::filesystem::remove(data_dir() / name);
        }
        std::string separator = "\n\n\n";
        separator[at] = '\0';
        engine::write_file_atomically(data_file(), R"({"DefaultPort":9999})" + separator + history);
        const auto original = file_text();
        build_scene();
        const auto names = data_dir_files();
        ASSERT_EQ(names.size(), 2u) << at;
        EXPECT_THAT(names[1], StartsWith("data.tevrin.unreadable-"));
        EXPECT_EQ(engine::read_file(data_dir() / names[1]), original);
    }
}

// A history that is whole JSON only up to a NUL byte does not read: what follows the NUL would be lost.
TEST_F(HistoryLoadingTest, AHistoryWithANulByteIsUnreadable) {
    for (const std::string& text :
         {std::string(R"({"entries":[]})") + '\0' + "junk",
          std::string(R"({"entries":[{"key":1,"value":{"Label":"a)") + '\0' + R"("}}]})"}) {
        EXPECT_THROW(tevrin::DataSourceHistory::ParseServers(text), std::exception);
    }
}

// The format nests four levels; a member of no field may nest as deep again, and nothing deeper reads.
TEST_F(HistoryLoadingTest, NestingDeeperThanTheFormatAllowsIsRefused) {
    auto withUnknown = [](int levels) {
        return R"({"entries":[{"key":1,"value":{"ID":1,"Unknown":)" + std::string(levels, '[') +
               std::string(levels, ']') + "}}]}";
    };
    EXPECT_EQ(tevrin::DataSourceHistory::ParseServers(withUnknown(4)).size(), 1u);
    EXPECT_THROW(tevrin::DataSourceHistory::ParseServers(withUnknown(5)), std::exception);
    EXPECT_THROW(tevrin::DataSourceHistory::ParseServers(std::string(1'000'000, '[')), std::exception);
    const std::string deepRoot = R"({"other":)" + std::string(100'000, '{') + "}";
    EXPECT_THROW(tevrin::DataSourceHistory::ParseServers(deepRoot), std::exception);
}

// A repeated member counts as its last occurrence, as a reader of the whole document takes it.
struct RepeatedCase {
    const char* text;
    std::vector<std::uint64_t> ids;
};

TEST_F(HistoryLoadingTest, ARepeatedMemberCountsAsItsLastOccurrence) {
    const RepeatedCase cases[] = {
        {R"({"entries":[1],"entries":[]})", {}},
        {R"({"entries":[{"key":1,"value":{"ID":1}}],"entries":[{"key":2,"value":{"ID":2}}]})", {2}},
        {R"({"entries":[{"key":-1,"key":7,"value":{"ID":7}}]})", {7}},
        {R"({"entries":[{"key":7,"value":[],"value":{"ID":7}}]})", {7}},
        {R"({"entries":[{"key":7,"value":{"ID":"x","ID":7,"Port":[],"Port":1}}]})", {7}},
        {R"({"other":{"entries":5},"entries":[{"value":{"ID":3},"key":3}]})", {3}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint64_t> ids;
        for (const auto& [key, entry] : tevrin::DataSourceHistory::ParseServers(c.text)) {
            ids.push_back(entry->ID);
        }
        EXPECT_EQ(ids, c.ids) << c.text;
    }
    const char* unreadable[] = {
        R"({"entries":[],"entries":[1]})",
        R"({"entries":[{"key":7,"value":{"ID":7},"value":5}]})",
        R"({"entries":[{"key":7,"key":"7","value":{"ID":7}}]})",
        R"({"entries":[{"key":7,"value":{"ID":7,"ID":[]}}]})",
    };
    for (const char* text : unreadable) {
        EXPECT_THROW(tevrin::DataSourceHistory::ParseServers(text), std::exception) << text;
    }
}

}  // namespace
