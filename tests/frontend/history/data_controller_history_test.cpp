/*
 * Drives the history controller through its commands, as the list items would, and checks the
 * store, the open dialog, the item editors and the number of layout rebuilds. A test stores
 * entries with add, issues a command with send, answers a dialog with press and reads the outcome
 * as text from state. Entries are shared pointers, so a test can see a change the controller makes
 * through the pointer it already holds. Delayed work, such as layout rebuilds and scrolling,
 * happens as frames are stepped, so the number of steps is part of what is tested.
 */
#include "frontend/history/data_controller_history.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontend/history/data_controller_bookmarks.h"
#include "frontend/history/date_time_extensions.h"
#include "frontend/history/history_item_editors.h"
#include "frontend/managers/connection_flow_fixture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/vertical_layout_group.h"

namespace {

using tevrin::EditResult;
using tevrin::HistoryElement;
using tevrin::HistoryEntry;

// A bookmark item's editor that hands back the result the test gives it.
class TestBookmarkEditor : public engine::MonoBehaviour, public tevrin::IBookmarkedElementEditor {
  public:
    void StartEditMode() override { calls.push_back("start"); }
    EditResult StopEditMode(bool revert) override {
        calls.push_back(revert ? "stop revert" : "stop");
        // Without a result from the test, the edit has a blank address, port 0 and no ID.
        return result.value_or(EditResult("", 0, "", false, std::nullopt));
    }
    std::vector<std::string> calls;
    std::optional<EditResult> result;
};

// A history item's label editor that hands back the entry the test gives it.
class TestLabelEditor : public engine::MonoBehaviour, public tevrin::IHistoryBookmarkedEditor {
  public:
    void StartEditMode(const HistoryElement& entry) override { calls.push_back("start " + entry.Address); }
    bool StopEditMode(HistoryElement& editedElement, bool revert) override {
        calls.push_back(revert ? "stop revert" : "stop");
        // Left unset, the element passed in stays as the controller handed it over; the return
        // value is independent of this, so a test can fill the element and still refuse to apply
        // it.
        if (edited) {
            editedElement = *edited;
        }
        return apply;
    }
    std::vector<std::string> calls;
    std::optional<HistoryElement> edited;
    bool apply = true;
};

class DataControllerHistoryTest : public connection_test::ConnectionFlowFixture {
  protected:
    // The controller is given both contents because the tests count rebuilds: a change that lays
    // out history and bookmarks adds 2 to the counter, one for each content.
    DataControllerHistoryTest() {
        build_scene(std::make_shared<client_test::RecordingActivity>());
        controller_->HistoryContent = &create("History Content").add_component<ui::RectTransform>();
        controller_->BookmarksContent = &create("Bookmarks Content").add_component<ui::RectTransform>();
    }

    HistoryEntry add(const std::string& address, std::uint32_t port, const std::string& label, bool tracked,
                     bool bookmarked) {
        // A tracked entry gets a connection time of 1 January 2024, 12:00:00.000, written as year
        // to millisecond in one number; an untracked one gets 0, meaning no connection yet.
        auto entry =
            std::make_shared<HistoryElement>(address, port, tracked ? 20240101120000000u : 0u, 0, label);
        // Both flags are set before AddEntry so that the store already sees them when it takes the
        // entry in.
        entry->IsTrackedInHistory = tracked;
        entry->IsBookmarked = bookmarked;
        store().AddEntry(entry);
        return entry;
    }
    // Returns the stored object itself, not a copy, or null when no entry has this address and
    // port.
    HistoryEntry find(const std::string& address, std::uint32_t port) {
        HistoryEntry found;
        return store().DoesServerExist(address, port, found) ? found : nullptr;
    }
    // "label, tracked, bookmarked" of the stored entry, or "gone".
    std::string state(const std::string& address, std::uint32_t port) {
        const auto entry = find(address, port);
        if (!entry) {
            return "gone";
        }
        return "'" + entry->Label + "'" + (entry->IsTrackedInHistory ? " tracked" : "") +
               (entry->IsBookmarked ? " bookmarked" : "");
    }

    // A list item named by its index, as the lists name them.
    engine::GameObject& item(int index) { return create(std::to_string(index)); }
    // Builds the arguments of a command. A null entry is sent as an empty value, and an item
    // travels in the parameter map under the entry's ID, or under "0" when there is no entry.
    // Without an item the controller gets a null map, not an empty one.
    void send(const char* command, const HistoryEntry& entry, engine::GameObject* itemObject = nullptr) {
        binding::ValueMap parameters;
        if (itemObject != nullptr) {
            parameters.insert_or_assign(entry ? std::to_string(entry->ID) : "0",
                                        binding::Value::scene_object(itemObject));
        }
        controller_->ProcessCommand(command, entry ? binding::Value(entry) : binding::Value(),
                                    itemObject != nullptr ? &parameters : nullptr);
    }
    // The immediate layout rebuilds over the next 0.2 s.
    int rebuilds_over_next_fifth_second() {
        const int before = ui::LayoutRebuilder::immediate_rebuild_count();
        // At 72 Hz, 15 frames last about 0.208 s, which is past the 0.1 s the controller waits
        // after a change before it rebuilds.
        step(15);
        return ui::LayoutRebuilder::immediate_rebuild_count() - before;
    }
};

TEST_F(DataControllerHistoryTest, InvalidFieldsAreListedInOrderAndNothingIsStored) {
    // The messages keep the order address, port, label, one per line. Port 0 has its own message,
    // while a port above 65535 is reported as an invalid address: 65536 gives "Invalid IP
    // address." and nothing about the port. A label of spaces counts as missing, but a label is
    // required just for bookmarks.
    const struct {
        const char* address;
        std::uint32_t port;
        bool bookmarked;
        const char* label;
        const char* body;
    } cases[] = {
        {"", 0, true, "  ",
         "Invalid IP address.\nPort must be greater than zero.\nLabel is required for bookmarks."},
        {"   ", 9999, false, "", "Invalid IP address."},
        {"v6only.example", 9999, false, "", "Invalid IP address."},
        {"192.168.1.5", 0, false, "", "Port must be greater than zero."},
        {"192.168.1.5", 65536, false, "", "Invalid IP address."},
        {"192.168.1.5", 70000, true, "", "Invalid IP address.\nLabel is required for bookmarks."},
        {"12", 9999, false, "", "Invalid IP address."},
        {"192.168.1.5", 9999, true, "", "Label is required for bookmarks."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        auto entry = std::make_shared<HistoryElement>(c.address, c.port, 0, 0, c.label);
        entry->IsBookmarked = c.bookmarked;
        send("AddNewServer", entry);
        EXPECT_EQ(dialog(), std::make_pair(std::string("Validation Errors"), std::string(c.body)));
        EXPECT_EQ(dialogs_->ActiveDialog()->button_label(ui::DialogButtonType::Neutral),
                  std::optional<std::string>("OK"));
        EXPECT_TRUE(store().servers().empty());
        // Closing the dialog here lets the next case prove that its own command opened one.
        press("Neutral");
        EXPECT_EQ(dialog(), std::nullopt);
    }
}

TEST_F(DataControllerHistoryTest, AnAddedServerEntersTheHistoryOnlyWhenAConnectionIsRegistered) {
    // 1,700,000,000,000 ms after the epoch is 14 November 2023, 22:13:20.000, which becomes the
    // LastConnection 20231114221320000 expected below. SetClock returns the clock it replaces,
    // kept here to be put back at the end.
    const auto clock = tevrin::DateTimeExtensions::SetClock(
        [] { return tevrin::LocalDateTime(std::chrono::milliseconds(1'700'000'000'000)); });
    auto entry = std::make_shared<HistoryElement>("192.168.1.5", 9999, 0, 0, "");
    send("AddNewServer", entry);
    // Adding by hand stores the server with neither flag set, so it is known but not yet part of
    // the history.
    EXPECT_EQ(state("192.168.1.5", 9999), "''");
    EXPECT_EQ(rebuilds_over_next_fifth_second(), 2);

    // Known, same label and flag: nothing changes and nothing is rebuilt.
    send("UpdateBookmarkedElement", std::make_shared<HistoryElement>("192.168.1.5", 9999, 0, 0, ""));
    EXPECT_EQ(rebuilds_over_next_fifth_second(), 0);

    // The element passed in is a separate object; the stored entry is found by address and port,
    // then marked as tracked and stamped with the current time.
    controller_->TryingToConnectToServer(HistoryElement("192.168.1.5", 9999, 0, 0, ""));
    EXPECT_EQ(state("192.168.1.5", 9999), "'' tracked");
    EXPECT_EQ(find("192.168.1.5", 9999)->LastConnection, 20231114221320000u);

    // An unknown server is validated and added tracked.
    controller_->TryingToConnectToServer(HistoryElement("192.168.1.6", 9000, 0, 0, ""));
    EXPECT_EQ(state("192.168.1.6", 9000), "'' tracked");
    // Port 0 fails the same validation as a server added by hand, so nothing is stored and the
    // user sees the reason.
    controller_->TryingToConnectToServer(HistoryElement("192.168.1.7", 0, 0, 0, ""));
    EXPECT_EQ(state("192.168.1.7", 0), "gone");
    EXPECT_EQ(dialog(), std::make_pair(std::string("Validation Errors"),
                                       std::string("Port must be greater than zero.")));
    // The clock is shared by the whole process, so leaving the fixed one in place would reach into
    // later tests.
    tevrin::DateTimeExtensions::SetClock(clock);
}

TEST_F(DataControllerHistoryTest, StoppingTrackingAsksFirstAndDeletesAnEntryThatIsNoBookmark) {
    // The two entries differ in what keeps them stored: once tracking ends, the first has no flag
    // left and is deleted, while the second remains as a bookmark.
    auto plain = add("192.168.1.5", 9999, "", true, false);
    auto bookmark = add("192.168.1.6", 9999, "Lab", true, true);

    send("DeleteServer", plain);
    EXPECT_EQ(dialog(),
              std::make_pair(std::string("Stop Tracking Confirmation"),
                             std::string("This will stop tracking the history entry. It may be removed "
                                         "from the history list. Proceed?")));
    press("Neutral");  // "No"
    EXPECT_EQ(state("192.168.1.5", 9999), "'' tracked");

    send("DeleteServer", plain);
    press("Positive");  // "Yes"
    EXPECT_EQ(state("192.168.1.5", 9999), "gone");

    send("DeleteServer", bookmark);
    press("Positive");
    EXPECT_EQ(state("192.168.1.6", 9999), "'Lab' bookmarked");

    // An untracked entry is tracked again at once.
    send("DeleteServer", find("192.168.1.6", 9999));
    EXPECT_EQ(dialog(), std::nullopt);
    EXPECT_EQ(state("192.168.1.6", 9999), "'Lab' tracked bookmarked");
}

TEST_F(DataControllerHistoryTest, TheBookmarkStarUnbookmarksOrOpensTheLabelEditor) {
    // The confirmation depends on tracking: the first entry is not tracked and is deleted at once
    // when its bookmark goes, the second stays in the history and asks first.
    auto untracked = add("192.168.1.5", 9999, "Lab", false, true);
    auto tracked = add("192.168.1.6", 9999, "Home", true, true);

    send("UpdateBookmarkedStatus", untracked, &item(0));
    EXPECT_EQ(dialog(), std::nullopt) << "an untracked bookmark goes without asking";
    EXPECT_EQ(state("192.168.1.5", 9999), "gone");

    send("UpdateBookmarkedStatus", tracked, &item(0));
    EXPECT_EQ(dialog()->first, "Unbookmark Confirmation");
    EXPECT_EQ(
        dialog()->second,
        "This entry is currently tracked in history. Unbookmarking it will not delete the history entry, but "
        "will remove it from bookmarks. Proceed?");
    press("Neutral");
    EXPECT_EQ(state("192.168.1.6", 9999), "'Home' tracked bookmarked");
    send("UpdateBookmarkedStatus", tracked, &item(0));
    press("Positive");
    // Unbookmarking also empties the label, so "Home" is gone although the entry itself is kept.
    EXPECT_EQ(state("192.168.1.6", 9999), "'' tracked");

    // Not bookmarked: the item's editor opens, the bookmark editor before the label editor.
    auto& both = item(1);
    // With both editors on one item the bookmark editor wins, and the label editor must not be
    // started as well.
    auto& bookmarkEditor = both.add_component<TestBookmarkEditor>();
    auto& shadowedLabelEditor = both.add_component<TestLabelEditor>();
    auto& labelOnly = item(2);
    auto& labelEditor = labelOnly.add_component<TestLabelEditor>();
    const int before = ui::LayoutRebuilder::immediate_rebuild_count();
    send("UpdateBookmarkedStatus", tracked, &both);
    send("UpdateBookmarkedStatus", tracked, &labelOnly);
    // No frame has been stepped since the count was taken, so these rebuilds happen inside the
    // command and do not wait for the 0.1 s delay. One per command means the bookmarks layout is
    // left alone.
    EXPECT_EQ(ui::LayoutRebuilder::immediate_rebuild_count() - before, 2) << "the history layout, each time";
    EXPECT_EQ(bookmarkEditor.calls, std::vector<std::string>{"start"});
    EXPECT_TRUE(shadowedLabelEditor.calls.empty());
    EXPECT_EQ(labelEditor.calls, std::vector<std::string>{"start 192.168.1.6"});
}

TEST_F(DataControllerHistoryTest, ANewBlankBookmarkScrollsTheListDownAndIsTidiedAwayLater) {
    auto& viewport = create("Viewport");
    auto& viewportRect = viewport.add_component<ui::RectTransform>();
    // Content 5 high in a viewport 1 high leaves 4 to scroll. Without this overflow the position
    // could not show a move from the top, 1, to the bottom, 0.
    viewportRect.set_size({1.0f, 1.0f});
    auto& content = create("Content", &viewport).add_component<ui::RectTransform>();
    content.set_size({1.0f, 5.0f});
    auto& scroll = viewport.add_component<ui::ScrollView>();
    scroll.viewport = &viewportRect;
    scroll.content = &content;
    scroll.set_vertical_normalized_position(1.0f);
    controller_->BookmarksScrollRect = &scroll;

    send("AddNewBookmark", nullptr);
    ASSERT_EQ(store().servers().size(), 1u);
    const auto& blank = store().servers().begin()->second;
    EXPECT_EQ(blank->Address, "");
    EXPECT_EQ(blank->Label, "");
    EXPECT_TRUE(blank->IsBookmarked);
    EXPECT_FALSE(blank->IsTrackedInHistory);
    EXPECT_FLOAT_EQ(scroll.vertical_normalized_position(), 1.0f) << "the scroll waits for the frame's end";
    // A single frame is enough for the deferred scroll to run.
    step();
    EXPECT_FLOAT_EQ(scroll.vertical_normalized_position(), 0.0f);

    // This entry has an address, so clearing the empty entries must leave it and remove just the
    // blank bookmark.
    add("192.168.1.5", 9999, "Lab", false, true);
    controller_->ClearEmptyEntries();
    EXPECT_EQ(entries(), std::vector<std::string>{"192.168.1.5:9999"});
}

TEST_F(DataControllerHistoryTest, ApplyingABookmarkEditAddsRelabelsOrMovesTheBookmark) {
    add("192.168.1.60", 9999, "", true, false);
    auto moved = add("192.168.1.70", 9999, "Old", false, true);
    auto& editorItem = item(0);
    auto& editor = editorItem.add_component<TestBookmarkEditor>();
    // Adds a blank bookmark and returns it, found by its empty address and port 0. Each use relies
    // on the previous blank entry being gone, since this lookup could not tell two of them apart.
    const auto blank = [&] {
        send("AddNewBookmark", nullptr);
        HistoryEntry found;
        EXPECT_TRUE(store().DoesServerExist("", 0, found));
        return found;
    };

    // A blank bookmark given an unknown address becomes a new bookmark; the blank one goes.
    editor.result = EditResult("192.168.1.50", 9999, "New", true, blank()->ID);
    // The command carries no entry: the controller learns everything from the editor's result,
    // whose last value is the ID of the bookmark being edited. The blank bookmark has to go once
    // its data is stored under the new address.
    send("ApplyChanges", nullptr, &editorItem);
    EXPECT_EQ(state("192.168.1.50", 9999), "'New' bookmarked");
    EXPECT_EQ(state("", 0), "gone");

    // Given the address of a known server, that server is labelled and bookmarked instead.
    editor.result = EditResult("192.168.1.60", 9999, "Known", true, blank()->ID);
    send("ApplyChanges", nullptr, &editorItem);
    // The known server keeps its history flag; the edit adds the label and the bookmark to it
    // instead of storing a second entry for the same address.
    EXPECT_EQ(state("192.168.1.60", 9999), "'Known' tracked bookmarked");
    EXPECT_EQ(state("", 0), "gone");

    // An edit in place moves the bookmark to its new address.
    editor.result = EditResult("192.168.1.71", 8000, "Moved", false, moved->ID);
    send("ApplyChanges", nullptr, &editorItem);
    EXPECT_EQ(state("192.168.1.70", 9999), "gone");
    EXPECT_EQ(state("192.168.1.71", 8000), "'Moved' bookmarked");

    // An invalid edit changes nothing but has closed the editor.
    editor.calls.clear();
    editor.result = EditResult("192.168.1.71", 8000, " ", false, moved->ID);
    const int before = ui::LayoutRebuilder::immediate_rebuild_count();
    send("ApplyChanges", nullptr, &editorItem);
    // The editor is stopped before its result can be validated, because the result comes from
    // StopEditMode. That is why it is closed even though the label " " is refused.
    EXPECT_EQ(editor.calls, std::vector<std::string>{"stop"});
    EXPECT_EQ(dialog(), std::make_pair(std::string("Validation Errors"),
                                       std::string("Label is required for bookmarks.")));
    EXPECT_EQ(state("192.168.1.71", 8000), "'Moved' bookmarked");
    EXPECT_EQ(ui::LayoutRebuilder::immediate_rebuild_count(), before) << "no rebuild after invalid fields";
}

TEST_F(DataControllerHistoryTest, TheLabelEditorBookmarksTheEntryItWasOpenedOn) {
    auto tracked = add("192.168.1.80", 9999, "", true, false);
    add("192.168.1.81", 9999, "Office", false, true);
    auto& labelItem = item(0);
    auto& editor = labelItem.add_component<TestLabelEditor>();

    // A copy, so that the new label is not already on the stored entry before the command runs.
    HistoryElement edited = *tracked;
    edited.Label = "Home";
    editor.edited = edited;
    send("ApplyChanges", tracked, &labelItem);
    EXPECT_EQ(state("192.168.1.80", 9999), "'Home' tracked bookmarked");

    // The address of an existing bookmark relabels that bookmark.
    HistoryElement other("192.168.1.81", 9999, 0, 0, "Office 2");
    editor.edited = other;
    // The command still carries the entry ending in .80, but the edited element names .81. The
    // address in the edited element decides which bookmark gets the label.
    send("ApplyChanges", tracked, &labelItem);
    EXPECT_EQ(state("192.168.1.81", 9999), "'Office 2' bookmarked");

    // An editor with nothing to apply changes nothing; both layouts are still rebuilt.
    editor.apply = false;
    // The element is filled in although apply is false, which proves that the returned flag
    // decides and not whether the editor wrote something.
    editor.edited = HistoryElement("192.168.1.90", 9999, 0, 0, "Never");
    const int before = ui::LayoutRebuilder::immediate_rebuild_count();
    send("ApplyChanges", tracked, &labelItem);
    EXPECT_EQ(state("192.168.1.90", 9999), "gone");
    EXPECT_EQ(ui::LayoutRebuilder::immediate_rebuild_count() - before, 2);
}

TEST_F(DataControllerHistoryTest, EditAndRevertReachTheItemsEditors) {
    auto& both = item(0);
    auto& bookmarkEditor = both.add_component<TestBookmarkEditor>();
    auto& labelEditor = both.add_component<TestLabelEditor>();
    auto& labelOnly = item(1);
    auto& onlyLabelEditor = labelOnly.add_component<TestLabelEditor>();

    // Starting picks one editor, the bookmark editor, while reverting stops both. The label editor
    // therefore records "stop revert" without ever having been started.
    send("EditBookmark", nullptr, &both);
    send("EditBookmark", nullptr, &labelOnly);  // nothing to fill the label editor from
    send("RevertChanges", nullptr, &both);
    EXPECT_EQ(bookmarkEditor.calls, (std::vector<std::string>{"start", "stop revert"}));
    EXPECT_EQ(labelEditor.calls, std::vector<std::string>{"stop revert"});
    EXPECT_TRUE(onlyLabelEditor.calls.empty());
    EXPECT_TRUE(store().servers().empty());
}

TEST_F(DataControllerHistoryTest, ABurstOfChangesRebuildsEachLayoutOnce) {
    auto entry = add("192.168.1.5", 9999, "", false, true);
    const int before = ui::LayoutRebuilder::immediate_rebuild_count();
    for (int i = 0; i < 5; ++i) {
        // Each message is a new element for the same server, so the stored entry is found by
        // address and port and relabelled.
        send("UpdateBookmarkedElement",
             std::make_shared<HistoryElement>("192.168.1.5", 9999, 0, 0, "Label " + std::to_string(i)));
        step();  // 5 frames at 72 Hz: well within 0.1 s
    }
    // Every change restarts the delay. Ten frames, about 0.139 s, have now passed since the first
    // change, but just six, about 0.083 s, since the last one; a delay counted from the first
    // change would already have rebuilt.
    step(5);
    EXPECT_EQ(ui::LayoutRebuilder::immediate_rebuild_count(), before)
        << "not yet 0.1 s after the last change";
    // Sixteen frames after the last change, about 0.222 s, the five changes have been merged into
    // one rebuild per layout.
    step(10);
    EXPECT_EQ(ui::LayoutRebuilder::immediate_rebuild_count() - before, 2)
        << "history and bookmarks, once each";
    EXPECT_EQ(entry->Label, "Label 4");
}

TEST_F(DataControllerHistoryTest, UnknownCommandsAreIgnored) {
    // Command names are case-sensitive, and a number is not accepted in place of a name. Each
    // round takes its address from the store's size, .1 to .4, so the final count of four shows
    // that no command removed or merged an entry.
    for (const char* command : {"", "connecttoserver", "Nothing", "4"}) {
        send(command, add(std::string("192.168.1.") + std::to_string(store().servers().size() + 1), 9999, "",
                          true, false));
    }
    EXPECT_EQ(dialog(), std::nullopt);
    EXPECT_EQ(store().servers().size(), 4u);
}

TEST_F(DataControllerHistoryTest, TheBookmarksControllerFindsTheStoreAndOnlyLogs) {
    auto& object = create("Bookmarks Controller");
    auto& bookmarks = object.add_component<tevrin::DataControllerBookmarks>();
    // Nothing assigns a data source here; the component finds the store in the scene by itself.
    EXPECT_EQ(bookmarks.HistoryDataSource(), &store());
    auto entry = add("192.168.1.5", 9999, "", true, false);
    binding::ValueMap parameters;
    parameters.insert_or_assign("1", binding::Value("item"));
    // DeleteServer is a known command, so it is logged with the parameter's text on the next line.
    // "Remove" is not known and gives the parse message. In both cases the entry stays tracked.
    bookmarks.ProcessCommand("DeleteServer", binding::Value(entry), &parameters);
    bookmarks.ProcessCommand("Remove", binding::Value(entry), nullptr);
    EXPECT_TRUE(log_.contains("[DataControllerBookmarks]: DeleteServer\nitem"));
    EXPECT_TRUE(log_.contains("[DataControllerBookmarks]:  Could not parse Remove"));
    EXPECT_EQ(state("192.168.1.5", 9999), "'' tracked");
}

}  // namespace
