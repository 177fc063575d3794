// The bookmark list item on the real store and controller: what it shows, its editor's results and its
// buttons pressed through the pointer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/lists/list_items_fixture.h"

namespace {

using list_items_test::ListItemsFixture;
using tevrin::BookmarkItemParts;
using tevrin::EditResult;

// Each test adds its entries first, then assigns the built list to bookmarks. parts() reads
// through that member, so calling it before the assignment finds no list to read.
class BookmarkItemTest : public ListItemsFixture {
  protected:
    // Looks the item up again on each call, so a test sees whatever item stands at the index at
    // that moment. The item is dereferenced, so the index has to be a placed one.
    BookmarkItemParts parts(int index) const { return BookmarkItemParts::Of(*bookmarks.item(index)); }
    // Sets the port the editor falls back to when the typed text names none. The value goes in as
    // an unsigned 32-bit number, the same width as the ports the tests expect back.
    void set_default_port(std::uint32_t port) {
        settings->SetValue("settings.DefaultPort", binding::Value(port), true);
    }

    list_items_test::ListPage bookmarks;
};

TEST_F(BookmarkItemTest, AnItemShowsItsEntryAndABlankBookmarkOpensInItsEditor) {
    // The two flags after the label are tracked in the history and bookmarked, in that order, so
    // both entries here are bookmarks outside the history.
    add(5, "10.0.0.5", 9000, "Lab", false, true);
    add(6, "", 0, "", false, true);  // a blank bookmark, as AddNewBookmark makes one
    bookmarks = add_bookmarks_list();

    // This has to hold before going on, because parts(0) and parts(1) dereference the items at
    // these indices.
    ASSERT_EQ(bookmarks.placer->GetPlacedIndices(), (std::vector<int>{0, 1}));
    const auto lab = parts(0);
    EXPECT_EQ(lab.editor->GetID(), 5u);
    EXPECT_EQ(lab.dispatcher->ID(), 5u);
    // Compares object identity: the dispatcher hands on the entry the store holds, not an equal
    // copy.
    EXPECT_EQ(lab.dispatcher->DataObject().as_object<tevrin::HistoryElement>(), stored(5));
    EXPECT_EQ(lab.labelText->text(), "Lab");
    EXPECT_EQ(lab.addressText->text(), "10.0.0.5:9000");
    EXPECT_TRUE(lab.normalFields->active_self());
    EXPECT_FALSE(lab.editingFields->active_self());

    const auto blank = parts(1);
    EXPECT_EQ(blank.editor->GetID(), 6u);
    EXPECT_FALSE(blank.normalFields->active_self());
    EXPECT_TRUE(blank.editingFields->active_self());
}

// A typed port is kept for the controller to judge, after an address or a host name alike; a port that does
// not read leaves the whole text as the address, which the controller refuses; no port: the default.
TEST_F(BookmarkItemTest, TheEditorKeepsATypedPortAndTakesTheDefaultPortOnlyWithoutOne) {
    // 7777 differs from the entry's own port 9000, so a result of 7777 can only come from the
    // setting and not from the port stored before the edit.
    set_default_port(7777);
    add(5, "10.0.0.5", 9000, "Lab", false, true);
    bookmarks = add_bookmarks_list();
    auto& editor = *parts(0).editor;
    const struct {
        const char* typed;
        const char* address;
        std::uint32_t port;
    } cases[] = {
        {"10.0.0.7:9100", "10.0.0.7", 9100},
        {"10.0.0.7", "10.0.0.7", 7777},
        {"10.0.0.7:9100:5", "10.0.0.7:9100:5", 7777},
        {"10.0.0.7:port", "10.0.0.7:port", 7777},
        {"10.0.0.7:", "10.0.0.7:", 7777},
        {"10.0.0.7:99999999999", "10.0.0.7:99999999999", 7777},
        {"10.0.0.7:0", "10.0.0.7", 0},
        {"10.0.0.7:70000", "10.0.0.7", 70000},
        {"host.example:9100", "host.example", 9100},
        {"host.example:0", "host.example", 0},
        {"host.example", "host.example", 7777},
        {"", "", 7777},
        {"::1", "::1", 7777},
        {"10.0.0.7: 9100", "10.0.0.7", 9100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Entering edit mode fills the fields from the stored entry, so the typed texts are set
        // after it; set earlier, they would be overwritten.
        editor.StartEditMode();
        parts(0).addressInputField->set_text(c.typed);
        parts(0).labelInputField->set_text("Typed");
        // With false the result is built from the typed texts; with true it repeats the stored
        // entry.
        const EditResult r = editor.StopEditMode(false);
        EXPECT_EQ(r.Address(), c.address);
        EXPECT_EQ(r.Port(), c.port);
        EXPECT_EQ(r.Label(), "Typed");
        EXPECT_EQ(r.AffectedElementID(), std::optional<std::uint64_t>(5));
        // Stopping the edit switches the item back to its normal fields by itself, with no step in
        // between.
        EXPECT_TRUE(parts(0).normalFields->active_self());
        EXPECT_FALSE(parts(0).editingFields->active_self());
    }
}

// ShouldAddNew is decided from the stored entry together with the typed address and port. The
// label plays no part: renaming the tracked entry 5 gives false, while moving it from port 9000 to
// 9001 gives true.
TEST_F(BookmarkItemTest, AnEditIsANewBookmarkForABlankOneOrWhenATrackedOneMoves) {
    add(5, "10.0.0.5", 9000, "Lab", true, true, 20240101120000000u);
    add(6, "10.0.0.6", 9000, "Desk", false, true);
    add(7, "", 0, "", false, true);
    bookmarks = add_bookmarks_list();
    // Editors are keyed by entry ID because the test does not rely on the order in which the list
    // places tracked, untracked and blank bookmarks.
    std::map<std::uint64_t, tevrin::DataConsumerBookmarkedElement*> editors;
    for (const int index : bookmarks.placer->GetPlacedIndices()) {
        auto* editor = parts(index).editor.get();
        editors[editor->GetID()] = editor;
    }
    // Indexing the map with an absent ID would insert a null editor, which the loop below would
    // dereference, so all three must be there first.
    ASSERT_EQ(editors.size(), 3u);
    const struct {
        std::uint64_t id;
        const char* typed;
        const char* label;
        bool shouldAddNew;
    } cases[] = {
        {5, "10.0.0.5:9000", "Renamed", false},  // tracked, only the label changed
        {5, "10.0.0.5:9001", "Lab", true},       // tracked, another port
        {5, "10.0.0.9:9000", "Lab", true},       // tracked, another address
        {6, "10.0.0.9:9001", "Desk", false},     // not in the history: changed in place
        {7, "", "", true},                       // blank: whatever was typed
        {7, "10.0.0.9:9001", "New", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.typed);
        auto& editor = *editors[c.id];
        editor.StartEditMode();
        // The fields are reached from the editor's own object, as the item's index is not kept in
        // the map.
        auto item = BookmarkItemParts::Of(editor.game_object());
        item.addressInputField->set_text(c.typed);
        item.labelInputField->set_text(c.label);
        EXPECT_EQ(editor.StopEditMode(false).ShouldAddNew(), c.shouldAddNew);
    }

    // Reverting repeats what is stored, whatever was typed.
    auto& desk = *editors[6];
    desk.StartEditMode();
    auto item = BookmarkItemParts::Of(desk.game_object());
    EXPECT_EQ(item.addressInputField->text(), "10.0.0.6:9000");
    EXPECT_EQ(item.labelInputField->text(), "Desk");
    item.addressInputField->set_text("10.0.0.1:1");
    const EditResult reverted = desk.StopEditMode(true);
    EXPECT_EQ(std::make_tuple(reverted.Address(), reverted.Port(), reverted.Label(), reverted.ShouldAddNew()),
              std::make_tuple(std::string("10.0.0.6"), 9000u, std::string("Desk"), false));
    EXPECT_EQ(reverted.AffectedElementID(), std::optional<std::uint64_t>(6));

    // The address field is composed as address, colon, port, without a special case for a blank
    // entry: an empty address and port 0 give ":0".
    editors[7]->StartEditMode();
    EXPECT_EQ(BookmarkItemParts::Of(editors[7]->game_object()).addressInputField->text(), ":0");
}

TEST_F(BookmarkItemTest, EditingThroughTheItemsButtonsChangesABookmarkOutsideTheHistoryInPlace) {
    add(5, "10.0.0.5", 9000, "Lab", false, true);
    bookmarks = add_bookmarks_list();
    // From here the whole chain runs: the button sends its command through the dispatcher, the
    // controller carries it out and the store changes.
    press(*parts(0).editButton);
    ASSERT_TRUE(parts(0).editingFields->active_self());
    EXPECT_EQ(parts(0).addressInputField->text(), "10.0.0.5:9000");
    EXPECT_EQ(parts(0).labelInputField->text(), "Lab");

    parts(0).addressInputField->set_text("10.0.0.7:9100");
    parts(0).labelInputField->set_text("Lab 2");
    press(*parts(0).confirmButton);

    // The entry keeps its ID 5 and the store still holds one entry, which tells a change in place
    // from a removal followed by a new entry.
    ASSERT_NE(stored(5), nullptr);
    EXPECT_EQ(stored(5)->Address, "10.0.0.7");
    EXPECT_EQ(stored(5)->Port, 9100u);
    EXPECT_EQ(stored(5)->Label, "Lab 2");
    EXPECT_EQ(store->servers().size(), 1u);
    EXPECT_EQ(dialog(), std::nullopt);
    // The store is checked straight after the press; the item's fields and texts are read after a
    // step and through a new lookup.
    step();
    EXPECT_TRUE(parts(0).normalFields->active_self());
    EXPECT_EQ(parts(0).labelText->text(), "Lab 2");
    EXPECT_EQ(parts(0).addressText->text(), "10.0.0.7:9100");
    EXPECT_THAT(command_names(), ::testing::ElementsAre("EditBookmark", "ApplyChanges"));
    // The parameter pairs the entry's ID as text with the list item's object, which is how the
    // controller knows the item whose editor holds the typed values.
    EXPECT_EQ(controller->commands[1].parameters,
              (std::vector<std::pair<std::string, engine::GameObject*>>{{"5", bookmarks.item(0)}}));
}

TEST_F(BookmarkItemTest, CancellingKeepsTheEntryAndAnInvalidEditIsRefusedByTheController) {
    add(5, "10.0.0.5", 9000, "Lab", false, true);
    bookmarks = add_bookmarks_list();
    press(*parts(0).editButton);
    parts(0).addressInputField->set_text("10.0.0.7:9100");
    press(*parts(0).cancelButton);
    EXPECT_EQ(stored(5)->Address, "10.0.0.5");
    EXPECT_TRUE(parts(0).normalFields->active_self());

    // No address, a port no session can use or that does not read, numeric shorthands and leading zeros;
    // port 0 has a line of its own.
    constexpr const char* kInvalid = "Invalid IP address.";
    constexpr const char* kZero = "Port must be greater than zero.";
    const std::pair<const char*, const char*> refused[] = {
        {"", kInvalid},
        {"10.0.0.7:70000", kInvalid},
        {"10.0.0.7:65536", kInvalid},
        {"10.0.0.7:port", kInvalid},
        {"10.0.0.7:", kInvalid},
        {"10.0.0.7:9100:5", kInvalid},
        {"host.example:abc", kInvalid},
        {"host.example:70000", kInvalid},
        {"12:9000", kInvalid},
        {"1.2.3:9000", kInvalid},
        {"017.0.0.1:9000", kInvalid},
        {"10.0.0.7:0", kZero},
        {"host.example:0", kZero},
    };
    for (const auto& [typed, body] : refused) {
        SCOPED_TRACE(typed);
        press(*parts(0).editButton);
        parts(0).addressInputField->set_text(typed);
        press(*parts(0).confirmButton);
        EXPECT_EQ(dialog(), std::make_pair(std::string("Validation Errors"), std::string(body)));
        // A refused edit must leave address and port untouched; otherwise later rounds would start
        // from a changed entry.
        EXPECT_EQ(stored(5)->Address, "10.0.0.5");
        EXPECT_EQ(stored(5)->Port, 9000u);
        // Closes the dialog so that the one checked in the next round belongs to that round.
        press_dialog("Neutral");
    }
}

TEST_F(BookmarkItemTest, ABlankBookmarkAppliedBecomesANewBookmarkAndTheBlankGoes) {
    add(6, "", 0, "", false, true);
    bookmarks = add_bookmarks_list();
    // A blank bookmark is already in edit mode, so this test goes straight to typing without
    // pressing the edit button.
    ASSERT_TRUE(parts(0).editingFields->active_self());
    parts(0).addressInputField->set_text("10.0.0.8:9200");
    parts(0).labelInputField->set_text("New");
    press(*parts(0).confirmButton);

    EXPECT_EQ(stored(6), nullptr);
    // The new entry gets an ID the test does not choose, so it is found by address and port, and
    // its ID is compared with the shown item's further down.
    const auto added = find("10.0.0.8", 9200);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Label, "New");
    EXPECT_TRUE(added->IsBookmarked);
    step();
    // One item remains at index 0: the blank's item is gone and the new bookmark's has taken the
    // place.
    ASSERT_EQ(bookmarks.placer->GetPlacedIndices(), (std::vector<int>{0}));
    EXPECT_EQ(parts(0).editor->GetID(), added->ID);
    EXPECT_TRUE(parts(0).normalFields->active_self());
    EXPECT_EQ(parts(0).labelText->text(), "New");
}

TEST_F(BookmarkItemTest, TheDeleteButtonUnbookmarksAnEntryOutsideTheHistoryAtOnce) {
    add(5, "10.0.0.5", 9000, "Lab", false, true);
    add(6, "10.0.0.6", 9000, "Desk", false, true);
    bookmarks = add_bookmarks_list();
    // Which entry stands at index 1 is not assumed. The ID is read before the press because the
    // item leaves the list with its entry.
    const auto shown = parts(1).editor->GetID();
    press(*parts(1).deleteButton);
    // The entry was not tracked, so losing its bookmark flag leaves nothing to keep it and it is
    // removed from the store. No step is run before these checks.
    EXPECT_EQ(stored(shown), nullptr);
    EXPECT_EQ(store->servers().size(), 1u);
    EXPECT_EQ(bookmarks.placer->GetPlacedIndices(), (std::vector<int>{0}));
}

}  // namespace
