// The history list item on the real store and controller: the bookmark star and its label editor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/data_binding/data_consumer_custom_text.h"
#include "frontend/lists/list_items_fixture.h"

namespace {

using list_items_test::ListItemsFixture;
using tevrin::HistoryElement;
using tevrin::HistoryItemParts;

// The digits read year, month, day, hour, minute, second and millisecond: 1 January 2024,
// 12:00:00.000. Adding 1 makes an entry one millisecond newer, which is enough to list it first.
constexpr std::uint64_t kMonday = 20240101120000000u;

// The history list is built by each test after it has added its entries. The item's state is then
// read back from the scene, while the stored entry is checked separately through the store.
class HistoryItemTest : public ListItemsFixture {
  protected:
    // The parts are looked up again on each call, so a test sees whatever item is placed at the
    // index now. A reference kept from before a rebind could describe another entry.
    HistoryItemParts parts(int index) const { return HistoryItemParts::Of(*history.item(index)); }
    // Star picture and shown caption of the item.
    std::string star(int index) const {
        // The picture and the two captions are read independently, so a star that disagrees with
        // itself gives a text no test expects: a filled star with the wrong caption reads "filled
        // Bookmark", and one showing both reads "filled Bookmarked Bookmark".
        const auto item = parts(index);
        std::string text =
            item.bookmarkImage->sprite() == tevrin::BookmarkedStarSprite() ? "filled" : "outline";
        text += item.bookmarkedText->active_self() ? " Bookmarked" : "";
        text += item.nonBookmarkedText->active_self() ? " Bookmark" : "";
        return text;
    }

    // Its pointers are null until a test assigns the result of add_history_list, so parts and star
    // may be called only after that.
    list_items_test::ListPage history;
};

TEST_F(HistoryItemTest, AnItemShowsItsEntryAndTheStarOfItsBookmarkFlag) {
    // Entry 5 is the newer one and takes index 0. It is also the labelled and bookmarked one, so
    // the two items differ in everything checked below.
    add(5, "10.0.0.5", 9000, "Lab", true, true, kMonday + 1);
    add(6, "10.0.0.6", 9001, "", true, false, kMonday);
    history = add_history_list();
    // This has to stop the test when it fails, since the lines below dereference the items at 0
    // and 1.
    ASSERT_EQ(history.placer->GetPlacedIndices(), (std::vector<int>{0, 1}));
    EXPECT_EQ(parts(0).labelText->text(), "Lab");
    EXPECT_EQ(parts(0).addressText->text(), "10.0.0.5:9000");
    // The expected text is joined from the entry's own formatted fields, clock first, so the test
    // does not repeat how a time is formatted.
    EXPECT_EQ(parts(0).connectionTimeText->text(),
              stored(5)->FormattedConnectionClock + " " + stored(5)->FormattedConnectionCalendar);
    EXPECT_EQ(star(0), "filled Bookmarked");
    EXPECT_EQ(parts(1).addressText->text(), "10.0.0.6:9001");
    EXPECT_EQ(star(1), "outline Bookmark");
    EXPECT_TRUE(parts(1).normalFields->active_self());
    EXPECT_FALSE(parts(1).editingFields->active_self());
}

TEST_F(HistoryItemTest, TheStarOfAnEntryWithoutBookmarkOpensTheLabelEditorAndConfirmBookmarksIt) {
    add(6, "10.0.0.6", 9001, "", true, false, kMonday);
    history = add_history_list();
    auto bookmarks = add_bookmarks_list();
    // An empty list here proves that a history entry without the flag is no bookmark, so the item
    // found at the end comes from the confirm.
    ASSERT_TRUE(bookmarks.placer->GetPlacedIndices().empty());

    press(*parts(0).bookmarkButton);
    ASSERT_TRUE(parts(0).editingFields->active_self());
    EXPECT_FALSE(parts(0).normalFields->active_self());
    // The editor opens filled from the entry, address and port joined by a colon. Left untouched,
    // this text parses back to the same server, and confirming changes the entry in place instead
    // of making a second one.
    EXPECT_EQ(parts(0).addressInputField->text(), "10.0.0.6:9001");
    EXPECT_EQ(parts(0).labelInputField->text(), "");

    // A label has to be typed: the entry has none, and the editor refuses a blank one with a
    // dialog.
    parts(0).labelInputField->set_text("Lab");
    press(*parts(0).confirmButton);
    EXPECT_EQ(dialog(), std::nullopt);
    ASSERT_NE(stored(6), nullptr);
    EXPECT_EQ(stored(6)->Label, "Lab");
    EXPECT_TRUE(stored(6)->IsBookmarked);
    EXPECT_TRUE(stored(6)->IsTrackedInHistory);
    EXPECT_EQ(store->servers().size(), 1u);
    EXPECT_EQ(star(0), "filled Bookmarked");
    EXPECT_TRUE(parts(0).normalFields->active_self());
    // The list is exact and ordered, so it also shows that opening the editor sent no command:
    // both come from the confirm.
    EXPECT_THAT(command_names(), ::testing::ElementsAre("UpdateBookmarkedStatus", "ApplyChanges"));
    // The bookmarks list shows the new bookmark at once, and again when it is shown next.
    ASSERT_EQ(bookmarks.placer->GetPlacedIndices(), (std::vector<int>{0}));
    // Hiding and showing the page makes the list attach anew, and the frame after it lets the
    // items be placed. The same single index must come back, without a duplicate.
    bookmarks.page->set_active(false);
    bookmarks.page->set_active(true);
    step();
    ASSERT_EQ(bookmarks.placer->GetPlacedIndices(), (std::vector<int>{0}));
    EXPECT_EQ(tevrin::BookmarkItemParts::Of(*bookmarks.item(0)).editor->GetID(), 6u);
}

// An item the list reuses for another entry is bound to it whole, the star's hidden caption included, and
// its star goes on showing the caption of the entry's flag.
TEST_F(HistoryItemTest, TheStarOfAReusedItemShowsTheCaptionOfItsNewEntry) {
    add(6, "10.0.0.6", 9001, "Six", true, false, kMonday);
    history = add_history_list();
    // The object's address is kept to prove below that the list rebound this item and did not
    // create another.
    engine::GameObject* reused = history.item(0);
    ASSERT_EQ(star(0), "outline Bookmark");
    // The binding is asked for directly, because an inactive caption shows nothing that could tell
    // whether it is still bound.
    const auto bound = [](const engine::Ref<engine::GameObject>& caption) {
        return caption->get_component<tevrin::DataConsumerCustomText>()->IsAttached();
    };

    // A newer bookmark lists first: the item at index 0 now stands for it.
    add(7, "10.0.0.7", 9002, "Seven", true, true, kMonday + 1);
    // The list takes up the new entry during this frame, so the item is compared only afterwards.
    step();
    ASSERT_EQ(history.item(0), reused);
    EXPECT_EQ(parts(0).labelText->text(), "Seven");
    EXPECT_EQ(star(0), "filled Bookmarked");
    EXPECT_TRUE(bound(parts(0).bookmarkedText));
    EXPECT_TRUE(bound(parts(0).nonBookmarkedText));

    // Entry 7 is bookmarked, so its star asks first, and "Positive" answers yes. The flag then
    // flips while the item stays bound, and the captions have to swap.
    press(*parts(0).bookmarkButton);
    press_dialog("Positive");
    EXPECT_FALSE(stored(7)->IsBookmarked);
    EXPECT_EQ(star(0), "outline Bookmark");

    press(*parts(0).bookmarkButton);
    // The label is typed again because removing the bookmark from a tracked entry clears it, and a
    // blank label would be refused.
    parts(0).labelInputField->set_text("Seven");
    press(*parts(0).confirmButton);
    EXPECT_TRUE(stored(7)->IsBookmarked);
    EXPECT_EQ(star(0), "filled Bookmarked");
    EXPECT_TRUE(bound(parts(0).bookmarkedText));
    EXPECT_TRUE(bound(parts(0).nonBookmarkedText));
    // Both captions staying attached is half of the rule; the other half is that the binding layer
    // logged no early detach on the way.
    EXPECT_FALSE(log_.mentions("Prefetched IDataPoolObject item was prematurely detached!"));
}

TEST_F(HistoryItemTest, ABookmarkFlagArrivingClosesAnOpenLabelEditor) {
    auto entry = add(6, "10.0.0.6", 9001, "", true, false, kMonday);
    history = add_history_list();
    press(*parts(0).bookmarkButton);
    ASSERT_TRUE(parts(0).editingFields->active_self());

    // The flag is set on the entry first and then announced through the store. No control of the
    // item is pressed, so only the data change can close the editor.
    entry->IsBookmarked = true;
    store->UpdateEntryField(entry, "IsBookmarked", binding::Value(true), -1);
    step();
    EXPECT_FALSE(parts(0).editingFields->active_self());
    EXPECT_TRUE(parts(0).normalFields->active_self());
    EXPECT_EQ(star(0), "filled Bookmarked");
}

TEST_F(HistoryItemTest, TheStarOfATrackedBookmarkAsksAndYesUnbookmarksIt) {
    add(5, "10.0.0.5", 9000, "Lab", true, true, kMonday);
    history = add_history_list();
    // On a bookmarked entry the same button leads to a question, not to the label editor, which
    // the last check of this test confirms is closed.
    press(*parts(0).bookmarkButton);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->first, "Unbookmark Confirmation");
    press_dialog("Positive");

    // A tracked entry outlives its bookmark: it stays in the store for the history list and loses
    // only the flag and the label.
    ASSERT_NE(stored(5), nullptr);
    EXPECT_FALSE(stored(5)->IsBookmarked);
    EXPECT_EQ(stored(5)->Label, "");
    EXPECT_TRUE(stored(5)->IsTrackedInHistory);
    EXPECT_EQ(star(0), "outline Bookmark");
    EXPECT_FALSE(parts(0).editingFields->active_self());
}

// The label editor's outcome for what was typed, on a tracked entry at 10.0.0.1:9000 labelled "Lab"
// while another entry is labelled "Other".
TEST_F(HistoryItemTest, TheLabelEditorChecksWhatWasTypedAndSaysWhatItChanges) {
    // The extra millisecond puts entry 5 at index 0, so the editor taken from that item is the one
    // for "Lab". The ID check below guards this.
    const auto lab = add(5, "10.0.0.1", 9000, "Lab", true, true, kMonday + 1);
    add(6, "10.0.0.6", 9000, "Other", true, true, kMonday);
    history = add_history_list();
    auto& editor = *parts(0).star;
    ASSERT_EQ(editor.game_object().get_component<tevrin::DataConsumerHistoryCommandDispatcher>()->ID(), 5u);
    // Refused rows carry a null address and port 0 as fillers. The loop must leave such a row
    // before the comparisons at its end, which would read that null as a string.
    const struct {
        const char* typed;
        const char* label;
        const char* dialogHeader;  // null: accepted
        const char* address;
        std::uint32_t port;
        bool sameID;
    } cases[] = {
        {"10.0.0.1", "New", nullptr, "10.0.0.1", 9000, true},
        {"10.0.0.2", "New", nullptr, "10.0.0.2", 9000, false},
        {"10.0.0.1:9001", "New", nullptr, "10.0.0.1", 9001, false},
        {"10.0.0.1:0", "New", nullptr, "10.0.0.1", 0, false},             // the controller refuses it
        {"10.0.0.1:70000", "New", nullptr, "10.0.0.1", 70000, false},     // the controller refuses it
        {"10.0.0.1:abc", "New", "Invalid IP Adress", nullptr, 0, false},  // a port that does not read
        {"10.0.0.1:", "New", "Invalid IP Adress", nullptr, 0, false},
        {"10.0.0.1:9001:5", "New", "Invalid IP Adress", nullptr, 0, false},
        {"host.example:abc", "New", "Invalid IP Adress", nullptr, 0, false},
        {"10.0.0.1:9000", "Lab", nullptr, "10.0.0.1", 9000, true},  // its own label
        {"host.example:9001", "New", nullptr, "host.example", 9001, false},
        {"host.example", "New", "Invalid IP Adress", nullptr, 0, false},  // resolves, but has no colon
        {"unknown.example:9001", "New", "Invalid IP Adress", nullptr, 0, false},
        {"", "New", "Invalid IP Adress", nullptr, 0, false},
        {"12:9001", "New", "Invalid IP Adress", nullptr, 0, false},
        {"0x7f.1:9001", "New", "Invalid IP Adress", nullptr, 0, false},
        {"017.0.0.1:9001", "New", "Invalid IP Adress", nullptr, 0, false},
        {"10.0.0.1", "  ", "Invalid Label", nullptr, 0, false},
        {"10.0.0.1", "Other", "Duplicate Label", nullptr, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + c.label);
        // Every row opens the editor afresh, since StopEditMode closes it whether or not the input
        // is accepted. Starting from the same unchanged entry keeps the rows independent.
        editor.StartEditMode(*lab);
        parts(0).addressInputField->set_text(c.typed);
        parts(0).labelInputField->set_text(c.label);
        HistoryElement edited;
        // With false the typed text is checked and taken over; with true, as after the loop, it is
        // dropped.
        const bool applied = editor.StopEditMode(edited, false);
        EXPECT_FALSE(parts(0).editingFields->active_self()) << "closed before any check";
        if (c.dialogHeader != nullptr) {
            EXPECT_FALSE(applied);
            ASSERT_TRUE(dialog());
            EXPECT_EQ(dialog()->first, c.dialogHeader);
            // Even a refused edit leaves the entry's ID in the result, so a caller can still tell
            // which entry it was about.
            EXPECT_EQ(edited.ID, 5u);
            // The dialog has to go before the next row, because an accepted row expects none to be
            // up.
            press_dialog("Neutral");
            EXPECT_TRUE(log_.contains(engine::LogLevel::Info, "Dialog confirmed with Neutral"));
            continue;
        }
        EXPECT_TRUE(applied);
        EXPECT_EQ(dialog(), std::nullopt);
        EXPECT_EQ(edited.Address, c.address);
        EXPECT_EQ(edited.Port, c.port);
        EXPECT_EQ(edited.Label, c.label);
        EXPECT_EQ(edited.ID == 5u, c.sameID);
    }

    // Reverting returns false like a refusal does, but fills the result with the entry's present
    // values.
    editor.StartEditMode(*lab);
    HistoryElement reverted;
    EXPECT_FALSE(editor.StopEditMode(reverted, true));
    EXPECT_EQ(reverted.ID, 5u);
    EXPECT_EQ(reverted.Label, "Lab");
    EXPECT_EQ(stored(5)->Label, "Lab") << "the editor changes nothing itself";
}

TEST_F(HistoryItemTest, CancelClosesTheLabelEditorWithoutAChange) {
    add(6, "10.0.0.6", 9001, "", true, false, kMonday);
    history = add_history_list();
    press(*parts(0).bookmarkButton);
    parts(0).labelInputField->set_text("Lab");
    // Cancel is pressed with a valid label typed, so it is the button and not a failed check that
    // keeps the entry as it was.
    press(*parts(0).cancelButton);
    EXPECT_FALSE(parts(0).editingFields->active_self());
    EXPECT_TRUE(parts(0).normalFields->active_self());
    EXPECT_FALSE(stored(6)->IsBookmarked);
    EXPECT_EQ(stored(6)->Label, "");
}

}  // namespace
