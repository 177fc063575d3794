// The list items' command dispatcher: its button table, its entry and its attach, on the real store and
// controller; and the store's search for the bookmark item that shows an entry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/history/data_controller_bookmarks.h"
#include "frontend/lists/list_item_controls.h"
#include "frontend/lists/list_items_fixture.h"

namespace {

using list_items_test::ListItemsFixture;
using tevrin::DataConsumerHistoryCommandDispatcher;

constexpr std::uint64_t kMonday = 20240101120000000u;
// 0 to 8 are the actions with a command name in the table below. 9 and -1 have none and show what
// is sent for a number outside it.
constexpr int kPadButtons[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1};

// An item with a dispatcher and one button for each number of kPadButtons, named by the number.
engine::Template PadTemplate(engine::Ref<ui::ScrollView> scrollRect) {
    // The scroll view is captured by value because the builder runs later, when an item is
    // instantiated. The dispatcher is created before the buttons, as each button is given it.
    return engine::Template("Pad", [scrollRect](engine::GameObject* parent) -> engine::GameObject& {
        auto& root = tevrin::list_item::Root("Pad", parent);
        auto& dispatcher = tevrin::list_item::Dispatcher(root, scrollRect);
        int slot = 0;
        for (const int number : kPadButtons) {
            // The eleven buttons stand 0.04 apart, from -0.2 to 0.2, so that a press through the
            // pointer meets only the one aimed at. The number as the name is what pad_button
            // searches for.
            tevrin::list_item::CommandButton(root, std::to_string(number), {-0.2f + 0.04f * slot++, 0.0f},
                                             dispatcher, static_cast<tevrin::ActionType>(number));
        }
        return root;
    });
}

class HistoryCommandDispatcherTest : public ListItemsFixture {
  protected:
    // Finds the button by the name PadTemplate gave it, so number has to be one of kPadButtons;
    // the result is dereferenced.
    ui::PressableButton& pad_button(engine::GameObject& pad, int number) {
        return *pad.find_component_in_children<ui::PressableButton>(std::to_string(number), true);
    }
};

TEST_F(HistoryCommandDispatcherTest, EachButtonSendsItsCommandWithTheEntryAndTheItemWhereTheTableSays) {
    auto entry = add(5, "10.0.0.5", 9000, "Lab", true, true, kMonday);
    // The template function itself is passed, so the list can call it with its own scroll view.
    auto pads = add_list<tevrin::DataConsumerBookmarksCollection>("Pads", "bookmarks", &PadTemplate, 0.0f);
    engine::GameObject& pad = *pads.item(0);
    ASSERT_EQ(pad.name(), "0");
    controller->carryOut = false;  // only what is sent counts here

    // withItem marks the commands that carry the item along, as a pair of entry ID and item
    // object; the others send the entry alone. Numbers without a command name are sent as their
    // own text, so 9 becomes "9".
    const struct {
        int number;
        const char* command;
        bool withItem;
    } cases[] = {
        {0, "AddNewServer", false},
        {1, "DeleteServer", true},
        {2, "UpdateBookmarkedStatus", true},
        {3, "UpdateBookmarkedElement", false},
        {4, "ConnectToServer", false},
        {5, "AddNewBookmark", false},
        {6, "EditBookmark", true},
        {7, "ApplyChanges", true},
        {8, "RevertChanges", true},
        {9, "9", false},
        {-1, "-1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Emptied for each case, so the single command expected below is the one from this press.
        controller->commands.clear();
        press(pad_button(pad, c.number));
        // Stops here when nothing was sent, before the first command is read.
        ASSERT_EQ(controller->commands.size(), 1u);
        const auto& sent = controller->commands[0];
        EXPECT_EQ(sent.name, c.command);
        EXPECT_EQ(sent.data.as_object<tevrin::HistoryElement>(), entry) << "the stored entry itself";
        EXPECT_EQ(sent.withParameters, c.withItem);
        if (c.withItem) {
            EXPECT_EQ(sent.parameters,
                      (std::vector<std::pair<std::string, engine::GameObject*>>{{"5", &pad}}));
        }
    }
}

TEST_F(HistoryCommandDispatcherTest, BeforeItsEntryArrivesTheStarSendsNothing) {
    add(5, "10.0.0.5", 9000, "Lab", true, true, kMonday);
    // Not in a list: it attaches by itself, without an entry's prefix, and no entry answers "ID".
    auto& pad = PadTemplate({}).instantiate();
    step();
    // Makes sure the dispatcher is attached; without this the silence below could come from a
    // button that is not connected to anything yet.
    ASSERT_TRUE(pad.get_component<DataConsumerHistoryCommandDispatcher>()->IsAttached());
    // Button 2 is the star, which sends UpdateBookmarkedStatus once an entry is there.
    press(pad_button(pad, 2));
    EXPECT_TRUE(controller->commands.empty());
}

TEST_F(HistoryCommandDispatcherTest, AttachingHandsTheControllerTheItemsScrollViewEvenWhenItHasNone) {
    add(5, "10.0.0.5", 9000, "Lab", true, true, kMonday);
    auto& elsewhere = create("Elsewhere").add_component<ui::ScrollView>();
    // An unrelated scroll view is put in first, so each check shows that attaching replaced it:
    // first with the list's own view, then with null.
    controller->BookmarksScrollRect = &elsewhere;
    auto pads = add_list<tevrin::DataConsumerHistoryCollection>("Pads", "history", &PadTemplate, 0.0f);
    EXPECT_EQ(controller->BookmarksScrollRect.get(), pads.scroll);

    controller->BookmarksScrollRect = &elsewhere;
    auto history = add_history_list(1.0f);  // the history item's template hands over no scroll view
    // The history item has to exist, as it is its dispatcher's attach that hands over the null.
    ASSERT_NE(history.item(0), nullptr);
    EXPECT_EQ(controller->BookmarksScrollRect.get(), nullptr);
}

TEST_F(HistoryCommandDispatcherTest, AnItemWhoseSourceHasNoHistoryControllerFailsToAttach) {
    add(5, "10.0.0.5", 9000, "Lab", true, true, kMonday);
    // A data controller of another type, so the source does have a controller but not the one the
    // dispatcher needs.
    auto& other = create("Bookmarks Controller").add_component<tevrin::DataControllerBookmarks>();
    store->SetDataController(&other);
    auto& pad = PadTemplate({}).instantiate();
    auto& dispatcher = *pad.get_component<DataConsumerHistoryCommandDispatcher>();
    binding::DataSourceMap sources;
    // The map key is the name under which the dispatcher looks for its source and which both error
    // messages quote.
    sources.insert_or_assign("history", engine::Ref<binding::DataSource>(store));

    // A wrong controller and an absent one throw the same exception; only the logged message tells
    // the two cases apart.
    EXPECT_THROW(dispatcher.Attach(sources, &other, std::string("5")), tevrin::HistoryControllerMissing);
    EXPECT_TRUE(
        log_.contains(engine::LogLevel::Error,
                      "[DataConsumerHistoryCommandDispatcher]: The data controller of 'history' is not "
                      "the history controller."));

    store->SetDataController(nullptr);
    // Detaching between the two attempts lets the second attach begin anew, now with no controller
    // on the source.
    dispatcher.Detach();
    EXPECT_THROW(dispatcher.Attach(sources, nullptr, std::string("5")), tevrin::HistoryControllerMissing);
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error,
                              "[DataConsumerHistoryCommandDispatcher]: The data source 'history' has no data "
                              "controller."));
}

TEST_F(HistoryCommandDispatcherTest, AValueThatIsNoEntryIDIsLoggedAndTheEntryKept) {
    auto entry = add(5, "10.0.0.5", 9000, "Lab", true, true, kMonday);
    auto history = add_history_list();
    auto& dispatcher = *history.item(0)->get_component<DataConsumerHistoryCommandDispatcher>();
    // The key is the entry's prefix "5" followed by its ID field, the value this item's dispatcher
    // listens to. It receives a text where a number is expected.
    store->NotifyDataChanged("5.ID", binding::Value("five"), binding::DataChangeType::DatumModified, false);
    EXPECT_TRUE(
        log_.contains(engine::LogLevel::Info,
                      "[DataConsumerHistoryCommandDispatcher]: The value at 5.ID ('five') is not an entry "
                      "ID."));
    // The unreadable value is logged and then ignored: ID and entry stay as they were, so the
    // item's buttons go on working for entry 5.
    EXPECT_EQ(dispatcher.ID(), 5u);
    EXPECT_EQ(dispatcher.DataObject().as_object<tevrin::HistoryElement>(), entry);
}

// Clearing a bookmark flag without an item index: the store asks the bookmark items which one shows the
// entry, and only changes the entry when one does.
TEST_F(HistoryCommandDispatcherTest, ClearingABookmarkWithoutAnIndexFindsTheBookmarkItemShowingTheEntry) {
    add(5, "10.0.0.5", 9000, "Lab", true, true, kMonday + 1);
    auto desk = add(6, "10.0.0.6", 9000, "Desk", false, true);
    auto bookmarks = add_bookmarks_list();
    ASSERT_EQ(bookmarks.placer->GetPlacedIndices(), (std::vector<int>{0, 1}));
    // The order of the two bookmarks is not assumed. With two items, if index 1 does not show
    // entry 6, index 0 does; the event checked below has to name that index.
    const int shownAt = tevrin::BookmarkItemParts::Of(*bookmarks.item(1)).editor->GetID() == 6 ? 1 : 0;
    // Drops what was recorded while the list was built, so the event looked for below can only
    // come from the command.
    store->events.clear();

    // A caller without a list item, as the connection flow is: the copy differs in its bookmark flag only.
    auto unbookmarked = std::make_shared<tevrin::HistoryElement>(*desk);
    unbookmarked->IsBookmarked = false;
    // The null parameters mean that no item index comes with the command, which is what sends the
    // store searching among the bookmark items.
    controller->ProcessCommand("UpdateBookmarkedElement", binding::Value(unbookmarked), nullptr);

    EXPECT_THAT(store->events, ::testing::Contains("bookmarks item:6@" + std::to_string(shownAt) +
                                                   " CollectionItemRemoved"));
    EXPECT_EQ(stored(6), nullptr) << "neither tracked nor bookmarked any more";
    // The removal reaches the saved file as well as the entries in memory.
    EXPECT_EQ(file_text()->find("10.0.0.6"), std::string::npos);
    EXPECT_EQ(bookmarks.placer->GetPlacedIndices(), (std::vector<int>{0}));
}

TEST_F(HistoryCommandDispatcherTest, ClearingABookmarkThatNoBookmarkItemShowsChangesNothing) {
    add(5, "10.0.0.5", 9000, "Lab", true, true, kMonday + 1);
    auto desk = add(6, "10.0.0.6", 9000, "Desk", false, true);
    auto bookmarks = add_bookmarks_list(1.0f, 1);  // a page of one: the second entry has no item
    ASSERT_EQ(bookmarks.placer->GetPlacedIndices(), (std::vector<int>{0}));
    // Kept to show that the command writes nothing new to the file either.
    const auto before = file_text();

    // A copy is changed because desk is the stored entry itself; clearing the flag on it would
    // already do what the command is expected not to do.
    auto unbookmarked = std::make_shared<tevrin::HistoryElement>(*desk);
    unbookmarked->IsBookmarked = false;
    controller->ProcessCommand("UpdateBookmarkedElement", binding::Value(unbookmarked), nullptr);

    // The entry is neither removed nor altered, as no item shows it: the page of one has placed
    // only the first bookmark.
    ASSERT_NE(stored(6), nullptr);
    EXPECT_TRUE(stored(6)->IsBookmarked);
    EXPECT_EQ(file_text(), before);
}

TEST_F(HistoryCommandDispatcherTest, ABookmarkItemHeldInThePoolStillCountsAsShowingItsEntry) {
    add(5, "10.0.0.5", 9000, "Lab", true, true, kMonday + 1);
    auto desk = add(6, "10.0.0.6", 9000, "Desk", false, true);
    auto bookmarks = add_bookmarks_list();
    // Set while the list is still attached, so that deactivating the page keeps the items in the
    // pool instead of letting them go for good.
    bookmarks.list->get_component<tevrin::DataConsumerBookmarksCollection>()->keepItemsWhenDetached = true;
    bookmarks.page->set_active(false);  // the list lets its items go into the pool, named -1
    step();
    store->events.clear();

    auto unbookmarked = std::make_shared<tevrin::HistoryElement>(*desk);
    unbookmarked->IsBookmarked = false;
    controller->ProcessCommand("UpdateBookmarkedElement", binding::Value(unbookmarked), nullptr);

    // The pooled item is found although it is inactive, and its name -1 takes the place of an
    // index in the event. In contrast to the test before, an item for the entry exists, so the
    // entry is removed.
    EXPECT_THAT(store->events, ::testing::Contains("bookmarks item:6@-1 CollectionItemRemoved"));
    EXPECT_EQ(stored(6), nullptr);
}

}  // namespace
