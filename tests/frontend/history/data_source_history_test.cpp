/*
 * Tests the history store inside a built scene: each change has to update the entry, notify
 * listeners in a fixed order between the begin and end of a change set, and reach the data file.
 * The store under test records its notifications as text, which take_events hands over and clears,
 * so a test arranges entries, discards those events, makes one change and compares the rest.
 * Further tests cover the searches, removals that are not saved at once, and the JSON text that is
 * written and read back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "frontend/history/data_source_history.h"
#include "frontend/history/history_id.h"
#include "frontend/history/history_scene_fixture.h"
#include "frontend/history/history_test_clock.h"

namespace {

using test_support::saved_entry;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using tevrin::DataSourceHistory;
using tevrin::HistoryEntry;

// Times are one number from year down to millisecond, here 1 and 2 January 2024 at 09:00:00.000.
// Comparing the numbers therefore compares the times.
constexpr std::uint64_t kMonday = 20240101090000000ull;
constexpr std::uint64_t kTuesday = 20240102090000000ull;

class HistoryStoreTest : public test_support::HistorySceneFixture {
  protected:
    HistoryStoreTest() { build_scene(); }

    HistoryEntry add(std::uint64_t id, std::uint64_t lastConnection, bool bookmarked, bool tracked,
                     std::string label = "") {
        auto entry = saved_entry(id, "10.0.0." + std::to_string(id), 9000, lastConnection, std::move(label));
        // The flags are set before the entry is stored, since they decide which lists are told
        // about it.
        entry->IsBookmarked = bookmarked;
        entry->IsTrackedInHistory = tracked;
        store->AddEntry(entry);
        return entry;
    }
    // Empties the record while returning it, so that the next check sees just what happened in
    // between.
    std::vector<std::string> take_events() { return std::exchange(store->events, {}); }
};

TEST_F(HistoryStoreTest, AddEntryNotifiesInOrderAndSaves) {
    auto entry = saved_entry(7, "10.0.0.7", 9000, kMonday, "Lab");
    store->AddEntry(entry);
    // The entry is stored before anyone is notified, so a listener that reads it back finds it.
    // saved_entry makes it both bookmarked and tracked, which is why both lists report a new item.
    EXPECT_THAT(take_events(), ElementsAre("begin", "set 7 entry:7", "7 entry:7 DatumAdded atomic",
                                           "bookmarks entry:7 CollectionItemAdded",
                                           "history entry:7 CollectionItemAdded atomic", "end"));
    // No save was requested here: AddEntry writes the file itself.
    EXPECT_THAT(*file_text(), HasSubstr(R"({"key":7,"value":{"ID":7,"Address":"10.0.0.7")"));
    EXPECT_EQ(store->GetValue("7").as_object<tevrin::HistoryElement>(), entry);
}

TEST_F(HistoryStoreTest, AddEntryWithAStoredIDReplacesItInPlaceAsModified) {
    add(1, 0, true, false);
    add(2, 0, true, false);
    take_events();
    auto replacement = saved_entry(1, "elsewhere", 1, 0, "");
    store->AddEntry(replacement);
    // Neither list reports an added item, because an entry with this ID was already there;
    // listeners learn of a modified value instead.
    EXPECT_THAT(take_events(),
                ElementsAre("begin", "set 1 entry:1", "1 entry:1 DatumModified atomic", "end"));
    EXPECT_THAT(stored_ids(), ElementsAre(1u, 2u));
    // The comparison is by pointer: the new object takes the place of the old one, and the old
    // one's fields are not overwritten.
    EXPECT_EQ(store->servers().get(1)->get(), replacement.get());
}

TEST_F(HistoryStoreTest, EntriesMadeInTheSameMillisecondAreBothKept) {
    // With the clock standing still both entries are made at the same moment. If their IDs came
    // out equal, the second would replace the first and the size would be 1.
    test_support::FixedHistoryClock clock(2042, 2, 2, 2, 2, 2, 2);
    auto first = std::make_shared<tevrin::HistoryElement>("10.0.0.1", 1, 0, 0, "A");
    auto second = std::make_shared<tevrin::HistoryElement>("10.0.0.2", 2, 0, 0, "B");
    store->AddEntry(first);
    store->AddEntry(second);
    EXPECT_EQ(store->servers().size(), 2u);
}

TEST_F(HistoryStoreTest, ANewEntryNeverTakesTheIDOfALoadedOne) {
    test_support::FixedHistoryClock clock(2043, 3, 3, 3, 3, 3, 3);
    // The ID a new entry would get at the fixed time, 3 March 2043, 03:03:03.003, is worked out
    // first and then given to an entry in the file.
    const std::uint64_t clash = tevrin::HistoryID::FromTimestamp("20430303030303003");
    write_data_file(R"({"entries":[{"key":)" + std::to_string(clash) + R"(,"value":{"ID":)" +
                    std::to_string(clash) + R"(,"Address":"old","IsBookmarked":true}}]})");
    // The file has to be loaded before the new element is made, because the loaded IDs are what it
    // must avoid.
    restart();
    const tevrin::HistoryElement fresh("new", 1, 0, 0, "");
    EXPECT_NE(fresh.ID, clash);
}

TEST_F(HistoryStoreTest, LastConnectionUpdateNotifiesDisplayTextsAndBothListsAndMovesTheEntryFirst) {
    add(1, kMonday, true, true, "One");
    auto second = add(2, kTuesday, true, true, "Two");
    // Asking for the order now gets it cached with entry 2 in front, so the later query shows that
    // the update discarded it.
    ASSERT_EQ(store->GetNthCollectionKeyPathAt("history", 0), "2");
    auto first = *store->servers().get(1);
    take_events();
    // The display texts are derived from the number: 20261218093045123 gives the clock 09:30:45
    // and the date 18/12/2026, and the 123 milliseconds are not shown. Both texts have their own
    // key paths, so they are notified separately.
    store->UpdateEntryField(first, "LastConnection", binding::Value(std::uint64_t{20261218093045123ull}), -1);
    EXPECT_THAT(take_events(),
                ElementsAre("begin", "1.LastConnection 20261218093045123 DatumModified",
                            "1.FormattedConnectionClock 09:30:45 DatumModified",
                            "1.FormattedConnectionCalendar 18/12/2026 DatumModified",
                            "bookmarks entry:1 DatumModified", "history entry:1 DatumModified", "end"));
    EXPECT_EQ(store->GetNthCollectionKeyPathAt("history", 0), "1");
    EXPECT_EQ(store->GetNthCollectionKeyPathAt("bookmarks", 0), "1");
    EXPECT_THAT(*file_text(), HasSubstr(R"("LastConnection":20261218093045123)"));
}

TEST_F(HistoryStoreTest, LastConnectionZeroShowsTwoSpacesNotNeverConnected) {
    auto entry = add(1, kMonday, false, true);
    store->UpdateEntryField(entry, "LastConnection", binding::Value(std::uint64_t{0}), -1);
    // The texts are checked on the entry itself, as the update also rewrites these two fields when
    // the time is 0.
    EXPECT_EQ(entry->FormattedConnectionClock, "  ");
    EXPECT_EQ(entry->FormattedConnectionCalendar, "  ");
}

// One way of clearing a flag. otherFlag is the flag that is not cleared, and it decides whether
// the entry survives; an itemIndex of -1 means that the caller knows no position.
struct ClearCase {
    const char* name;
    const char* field;
    bool otherFlag;
    int itemIndex;
    std::vector<std::string> events;  // after "begin"
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ClearCase& c, std::ostream* os) {
    *os << c.name;
}

class ClearFlagTest : public HistoryStoreTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearFlagTest, KeepsTheEntryInTheOtherListOrRemovesItInsideTheChangeSet) {
    const auto& c = GetParam();
    const bool bookmarkCleared = std::string(c.field) == "IsBookmarked";
    // The newer connection puts this entry at position 0 and entry 5 at position 1, which is the 1
    // in "item:5@1" when no item index is given.
    add(1, kTuesday, true, true, "Newer");
    auto entry = add(5, kMonday, true, bookmarkCleared ? c.otherFlag : true, "Lab");
    // The bookmark flag is written straight onto the stored entry, without a notification. The
    // events from adding are dropped just after, so the record starts with the update under test.
    if (!bookmarkCleared) {
        entry->IsBookmarked = c.otherFlag;
    }
    take_events();
    store->UpdateEntryField(entry, c.field, binding::Value(false), c.itemIndex);
    std::vector<std::string> expected{"begin"};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    expected.push_back("end");
    EXPECT_EQ(take_events(), expected);
    // An entry lives as long as one flag is set. With the other flag false, clearing this one
    // removes the entry in the same change set, and the file follows.
    EXPECT_EQ(store->servers().contains(5), c.otherFlag);
    if (c.otherFlag) {
        EXPECT_THAT(*file_text(), HasSubstr(R"("key":5)"));
    } else {
        EXPECT_THAT(*file_text(), Not(HasSubstr(R"("key":5)")));
    }
}

// What follows when the cleared flag was the last one. By then the entry is no longer stored, so
// the listeners get no value, and both lists are told whichever flag was cleared.
const std::vector<std::string> kRemoval{"set 5 none", "5 none DatumRemoved atomic",
                                        "bookmarks none CollectionItemRemoved",
                                        "history none CollectionItemRemoved"};

// The first list is taken by value, so appending does not touch the caller's.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A given index is passed on as it is: the first case says 3 and expects "item:5@3", although
// entry 5 is second in the list. The list hears of the removal before the field's own key path
// does.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClearFlagTest,
    ::testing::Values(
        ClearCase{"BookmarkOfTrackedEntry",
                  "IsBookmarked",
                  true,
                  3,
                  {"bookmarks item:5@3 CollectionItemRemoved", "5.IsBookmarked False DatumModified"}},
        ClearCase{"BookmarkOfUntrackedEntry", "IsBookmarked", false, 0,
                  concat({"bookmarks item:5@0 CollectionItemRemoved", "5.IsBookmarked False DatumModified"},
                         kRemoval)},
        // Without an item index the position in the list as shown so far is kept.
        ClearCase{"TrackingOfBookmarkedEntry",
                  "IsTrackedInHistory",
                  true,
                  -1,
                  {"history item:5@1 CollectionItemRemoved", "5.IsTrackedInHistory False DatumModified"}},
        ClearCase{
            "TrackingOfUnbookmarkedEntry", "IsTrackedInHistory", false, 4,
            concat({"history item:5@4 CollectionItemRemoved", "5.IsTrackedInHistory False DatumModified"},
                   kRemoval)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(HistoryStoreTest, ClearingABookmarkWithoutAnItemIndexUsesTheListItemThatShowsIt) {
    auto entry = add(5, kMonday, true, true, "Lab");
    // Stands in for the visible list: it reports entry 5 at index 2 and no other entry. The
    // position in the event must come from here, since entry 5 is the one stored entry and would
    // be at 0.
    auto previous = DataSourceHistory::SetBookmarkItemLookup(
        [](std::uint64_t id) { return id == 5 ? std::optional<int>(2) : std::nullopt; });
    take_events();
    store->UpdateEntryField(entry, "IsBookmarked", binding::Value(false), -1);
    EXPECT_THAT(take_events(), ElementsAre("begin", "bookmarks item:5@2 CollectionItemRemoved",
                                           "5.IsBookmarked False DatumModified", "end"));
    // The lookup is static, so it outlives this test's store and has to be put back.
    DataSourceHistory::SetBookmarkItemLookup(previous);
}

TEST_F(HistoryStoreTest, ClearingABookmarkThatNoListItemShowsChangesNothing) {
    auto entry = add(5, kMonday, true, false, "Lab");
    const auto before = file_text();
    take_events();
    // No index is given and no list item shows the bookmark, so the update stops early: the change
    // set opens and closes without content, the flag stays set and the file is not rewritten.
    // Clearing the tracking flag differs, as it falls back to the position in the ordered list.
    store->UpdateEntryField(entry, "IsBookmarked", binding::Value(false), -1);
    EXPECT_THAT(take_events(), ElementsAre("begin", "end"));
    EXPECT_TRUE(entry->IsBookmarked);
    EXPECT_EQ(file_text(), before);
}

TEST_F(HistoryStoreTest, SettingAFlagNotifiesTheListBeforeTheFieldIsWritten) {
    auto entry = add(5, 0, true, false, "Lab");
    // Reads the flag from the store at the moment it is notified, which reveals whether the list
    // is told before or after the write.
    struct Probe : binding::DataConsumer {
        DataSourceHistory* store = nullptr;
        std::vector<bool> trackedWhenTold;
        void Attach(const binding::DataSourceMap&, binding::DataController*,
                    const std::optional<std::string>&) override {}
        void Detach() override {}
        bool IsAttached() const override { return true; }
        void DataChangeSetBegin(binding::DataSource&) override {}
        void DataChangeSetEnd(binding::DataSource&) override {}
        void NotifyDataChanged(binding::DataSource&, const std::string&, const binding::Value&,
                               binding::DataChangeType) override {
            trackedWhenTold.push_back(store->GetValue("5.IsTrackedInHistory").to_bool());
        }
    } probe;
    probe.store = store;
    store->AddDataConsumerListener("history", probe);
    store->UpdateEntryField(entry, "IsTrackedInHistory", binding::Value(true), -1);
    // One notification arrived, and the flag still read false at that point; it is true once the
    // update returns.
    EXPECT_THAT(probe.trackedWhenTold, ElementsAre(false));
    EXPECT_TRUE(entry->IsTrackedInHistory);
    // The probe is a local object registered by reference, so it is taken off the store before it
    // goes out of scope.
    store->RemoveDataConsumerListener("history", probe);
}

TEST_F(HistoryStoreTest, OtherFieldsNotifyTheirKeyPathOnly) {
    auto entry = add(5, kMonday, false, true);
    take_events();
    store->UpdateEntryField(entry, "Label", binding::Value("Renamed"), -1);
    // A label affects neither the order nor membership of a list, so no list is notified.
    EXPECT_THAT(take_events(), ElementsAre("begin", "5.Label Renamed DatumModified", "end"));
    EXPECT_EQ(store->GetValue("5.Label").to_text(), "Renamed");
}

TEST_F(HistoryStoreTest, AValueOfTheWrongTypeFailsAndLeavesNoChangeSetOpen) {
    auto entry = add(5, kMonday, false, true);
    const auto before = file_text();
    // The conversion fails after the update has begun, so the change set must also be closed on
    // the way out by exception. Otherwise the store would stay inside it.
    EXPECT_THROW(store->UpdateEntryField(entry, "Port", binding::Value("not a port"), -1),
                 binding::ValueConversionError);
    EXPECT_FALSE(store->IsInChangeSet());
    EXPECT_EQ(entry->Port, 9000u);
    EXPECT_EQ(file_text(), before);
}

TEST_F(HistoryStoreTest, UpdateOfAnEntryThatIsNotStoredDoesNothing) {
    const auto before = file_text();
    // Nothing is recorded, not even an empty change set, because the entry is looked up before one
    // is opened.
    store->UpdateEntryField(saved_entry(99, "x", 1, 0, "L"), "Label", binding::Value("y"), -1);
    EXPECT_TRUE(take_events().empty());
    EXPECT_EQ(file_text(), before);
}

TEST_F(HistoryStoreTest, ServerAndLabelSearchesMatchExactly) {
    add(1, kMonday, false, true);
    auto labelled = add(2, kMonday, true, true, "Lab");
    add(3, kMonday, false, true);
    HistoryEntry found;
    EXPECT_TRUE(store->DoesServerExist("10.0.0.2", 9000, found));
    EXPECT_EQ(found, labelled);
    // A failed search clears the result, so an entry found earlier cannot be mistaken for a match.
    EXPECT_FALSE(store->DoesServerExist("10.0.0.2", 9001, found));
    EXPECT_EQ(found, nullptr);
    auto upper = add(4, kMonday, false, true);
    // The address is changed after storing and without telling the store; the search reads the
    // entries' present fields, and "host" still does not match "Host".
    upper->Address = "Host";
    EXPECT_FALSE(store->DoesServerExist("host", 9000, found));
    // An empty label is searched for like any other text. Entries 1, 3 and 4 all have one, and the
    // first stored is returned.
    EXPECT_TRUE(store->DoesLabelAlreadyExist("", found));
    EXPECT_EQ(found->ID, 1u);
    EXPECT_TRUE(store->DoesLabelAlreadyExist("Lab", found));
    EXPECT_FALSE(store->DoesLabelAlreadyExist("lab", found));
    // The entry form looks for another entry at the same place.
    EXPECT_FALSE(store->DoesServerExist(*labelled, found));
    // The form that takes an entry skips that entry itself, which is why the labelled one finds
    // nothing above. A different entry, ID 50, with the same address and port does find it.
    EXPECT_TRUE(store->DoesServerExist(*saved_entry(50, "10.0.0.2", 9000, 0, ""), found));
    EXPECT_EQ(found, labelled);
}

TEST_F(HistoryStoreTest, RemovalsWaitForTheNextSave) {
    add(1, kMonday, false, true);
    // The address is blanked through the returned pointer after the entry was stored, which makes
    // it an empty entry for RemoveEmptyEntries.
    add(2, 0, true, false)->Address = "";
    const auto before = file_text();
    store->RemoveEntry(1);
    store->RemoveEmptyEntries();
    EXPECT_TRUE(store->servers().empty());
    EXPECT_EQ(file_text(), before);
    store->RemoveEntry(1);  // no longer stored: nothing happens
    io->SaveDataToFile();
    // The file holds the settings, three line feeds and then the history. Until this save it still
    // lists the removed entries.
    EXPECT_EQ(*file_text(), settings_json() + "\n\n\n" + R"({"entries":[]})");
}

TEST_F(HistoryStoreTest, HistoryJsonIsCompactAndReadsBack) {
    // The label ends in the same three line feeds that separate the two parts of the file. They
    // have to be written as escapes, or the text would contain a second separator. The ID is the
    // largest 64-bit value, which must be written and read without rounding.
    auto entry = saved_entry(18446744073709551615ull, "line\nfeed", 9000, kMonday, "Lab\n\n\n");
    store->AddEntry(entry);
    add(2, 0, true, false);
    const std::string json = store->GetServersSerialized();
    EXPECT_EQ(json.find('\n'), std::string::npos);
    EXPECT_EQ(
        json.rfind(
            R"({"entries":[{"key":18446744073709551615,"value":{"ID":18446744073709551615,)"
            R"("Address":"line\nfeed","Port":9000,"Label":"Lab\n\n\n","LastConnection":20240101090000000,)"
            R"("IsBookmarked":true,"IsTrackedInHistory":true,"FormattedConnectionClock":"09:00:00",)"
            R"("FormattedConnectionCalendar":"01/01/2024"}},{"key":2,)",
            0),
        0u);
    const auto servers = DataSourceHistory::ParseServers(json);
    ASSERT_EQ(servers.size(), 2u);
    // Compares through the field table, so every field listed there has to survive the round trip.
    EXPECT_EQ(tevrin::HistoryElement::Fields().to_json(**servers.get(entry->ID)),
              tevrin::HistoryElement::Fields().to_json(*entry));
}

TEST_F(HistoryStoreTest, HistoryJsonIsTheFieldTablesDocumentWritten) {
    // The texts mix a valid two-byte character, an invalid byte, a tab, a quote and a control
    // character, and the second entry has the largest 32-bit port value. Each has to come out
    // exactly as nlohmann writes it.
    store->AddEntry(saved_entry(3, "caf\xc3\xa9", 1, 0, "bad \xff byte"));
    store->AddEntry(saved_entry(4, "tab\tquote\"", 4294967295u, 20991231235959999ull, "\x01"));
    // The ordered kind keeps keys as inserted, whereas the plain one sorts them by name and would
    // not match the store's text.
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const auto& [id, entry] : store->servers()) {
        entries.push_back({{"key", id}, {"value", tevrin::HistoryElement::Fields().to_json(*entry)}});
    }
    const nlohmann::ordered_json document = {{"entries", entries}};
    EXPECT_EQ(store->GetServersSerialized(),
              document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

TEST_F(HistoryStoreTest, RandomStringDrawsFromCapitalsAndDigits) {
    // The result is random, so the test checks what holds for any draw: the length and the set of
    // characters.
    const std::string text = DataSourceHistory::RandomString(64);
    EXPECT_EQ(text.size(), 64u);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
    EXPECT_EQ(DataSourceHistory::RandomString(0), "");
}

TEST_F(HistoryStoreTest, TheStoreAnswersForEveryDataSourceType) {
    // The name asked for does not matter, the store returns itself, while the list of types names
    // just "history".
    EXPECT_EQ(store->GetDataSource("anything"), store);
    EXPECT_THAT(store->GetDataSourceTypes(), ElementsAre("history"));
}

}  // namespace
