// Leaving the bookmarks page tidies away blank bookmarks: a menu of two tabs, home and bookmarks, on the
// real history store, controller and bookmark items, switched through the tab buttons with a pointer.
#include <gtest/gtest.h>

#include "frontend/lists/list_item_controls.h"
#include "frontend/lists/list_items_fixture.h"
#include "frontend/pages/active_page_handler.h"
#include "frontend/pages/data_consumer_tab_command_dispatcher.h"
#include "frontend/pages/data_consumer_tab_list.h"
#include "frontend/pages/data_controller_tabs.h"
#include "frontend/pages/data_source_pages.h"
#include "frontend/pages/tab_list_item_placer.h"

namespace tevrin {
namespace {

constexpr const char* kAddBookmarkButton = "AddBookmarkButton";

// The tab is created inactive so that its dispatcher has the source type, key path and button
// before it wakes. pageContent is the field of a page entry that the dispatcher refers to, so it
// must match the name under which the pages source publishes the template.
engine::Template TabTemplate() {
    return engine::Template("Tab", [](engine::GameObject* parent) -> engine::GameObject& {
        auto& tab = engine::Player::current().create_object("Tab", parent, false);
        tab.add_component<ui::RectTransform>().set_size({0.05f, 0.05f});
        auto& button = tab.add_component<ui::PressableButton>();
        auto& dispatcher = tab.add_component<DataConsumerTabCommandDispatcher>();
        dispatcher.dataSourceTypes = {"pages"};
        dispatcher.dataReferenceKeyPath = "pageContent";
        dispatcher._button = &button;
        return tab;
    });
}

// An empty page is enough here, as it only has to be something to switch to. It starts inactive,
// which leaves showing it to the page handler.
std::shared_ptr<engine::Template> HomePage() {
    return std::make_shared<engine::Template>(
        "HomePage", [](engine::GameObject* parent) -> engine::GameObject& {
            return engine::Player::current().create_object("HomePage", parent, false);
        });
}

// The bookmarks list in a scroll view, and below it the page's button that adds a bookmark: its
// dispatcher refers to the history collection, so it always has something to send with the command.
std::shared_ptr<engine::Template> BookmarksPage() {
    return std::make_shared<engine::Template>(
        "BookmarksPage", [](engine::GameObject* parent) -> engine::GameObject& {
            engine::Player& player = engine::Player::current();
            // Inactive until shown, so the list and the button are fully wired before any of their
            // components start.
            auto& page = player.create_object("BookmarksPage", parent, false);
            auto& scrollObject = player.create_object("Scroll View", &page);
            scrollObject.add_component<ui::RectTransform>().set_size({0.5f, 1.0f});
            auto& scroll = scrollObject.add_component<ui::ScrollView>();
            auto& list = player.create_object("List", &scrollObject);
            // The list's own rectangle is what the view scrolls, so it has to exist before the
            // layout group and the placer are added to the same object.
            scroll.content = &list.add_component<ui::RectTransform>();
            list.add_component<ui::VerticalLayoutGroup>();
            list.add_component<DataCollectionCustomItemPlacer>();
            auto& collection = list.add_component<DataConsumerBookmarksCollection>();
            collection.dataSourceTypes = {DataSourceHistory::kDataSourceType};
            collection.collectionKeyPath = "bookmarks";
            collection.itemTemplate = BookmarkItemTemplate(&scroll);

            auto& bar = player.create_object("Bar", &page);
            bar.transform().set_local_position({0.4f, -0.45f, 0.0f});
            auto& dispatcher = list_item::Dispatcher(bar, &scroll);
            dispatcher.dataReferenceKeyPath = DataSourceHistory::kDataSourceType;
            list_item::CommandButton(bar, kAddBookmarkButton, {0.0f, 0.0f}, dispatcher,
                                     ActionType::AddNewBookmark);
            return page;
        });
}

// Puts the whole menu together on top of the history objects of the base fixture. The order of
// tabsInfo fixes the indices used throughout: 0 is home and 1 is bookmarks, for tabs and pages
// alike.
class BookmarksPageTest : public list_items_test::ListItemsFixture {
  protected:
    BookmarksPageTest() {
        auto& menu = create("Menu", nullptr, false);
        handler_ = &create("PageHandler", &menu).add_component<ActivePageHandler>();
        handler_->_pagesContainer = &create("PagesContainer", &menu);
        // The handler gets the base fixture's controller, so what it tidies away disappears from
        // the same store that blank_entries() counts.
        handler_->_dataControllerBookmarks = controller;
        auto& tabsController = create("TabsController", &menu).add_component<DataControllerTabs>();
        tabsController._pageHandler = handler_;

        auto& pages = menu.add_component<DataSourcePages>();
        pages.SetDataSourceType("pages");
        pages.controller = &tabsController;
        pages.tabsInfo.push_back({"Home", nullptr, HomePage()});
        pages.tabsInfo.push_back({"Bookmarks", nullptr, BookmarksPage()});

        auto& tabList = create("TabList", &menu);
        tabList.transform().set_local_position({0.0f, 0.6f, 0.0f});
        tabs_ = &tabList.add_component<TabListItemPlacer>();
        auto& consumer = tabList.add_component<DataConsumerTabList>();
        consumer.dataSourceTypes = {"pages"};
        consumer.collectionKeyPath = "pages";
        consumer.itemTemplate = TabTemplate();
        consumer.itemPlacer = tabs_;
        // Activation comes after all the wiring, because the components read their references once
        // they wake. The two steps then let the tabs and pages appear, which show_tab() and
        // bookmarks_page() take for granted.
        menu.set_active(true);
        step(2);
    }

    // Presses the real button, so a switch runs through dispatcher, controller and page handler
    // instead of calling the handler directly. The index must be that of a placed tab, as the
    // result is not checked for null.
    void show_tab(int index) { press(*tabs_->GetPlacedItem(index)->get_component<ui::PressableButton>()); }
    engine::GameObject& bookmarks_page() const { return *handler_->Page(1); }
    DataCollectionCustomItemPlacer& bookmarks_placer() const {
        return *bookmarks_page().get_component_in_children<DataCollectionCustomItemPlacer>();
    }
    // The cast keeps comparisons with plain int literals free of mixed signedness.
    int blank_entries() const { return static_cast<int>(store->GetEmptyEntries().size()); }

    ActivePageHandler* handler_ = nullptr;
    TabListItemPlacer* tabs_ = nullptr;
};

TEST_F(BookmarksPageTest, ABlankBookmarkAddedOnTheBookmarksPageIsGoneOnceTheUserSwitchesTabs) {
    // A filled bookmark serves as the control: it has to survive the tidying that removes the
    // blank one.
    add(5, "10.0.0.5", 9000, "Lab", false, true);
    show_tab(1);
    step(2);
    ASSERT_TRUE(bookmarks_page().active_self());
    ASSERT_EQ(bookmarks_placer().GetPlacedIndices(), (std::vector<int>{0}));

    // The local name hides the fixture's add() for the rest of this test, so further entries would
    // have to be added before this line.
    auto* add = bookmarks_page().find_component_in_children<ui::PressableButton>(kAddBookmarkButton, true);
    ASSERT_NE(add, nullptr);
    press(*add);
    EXPECT_EQ(blank_entries(), 1);
    ASSERT_EQ(bookmarks_placer().GetPlacedIndices(), (std::vector<int>{0, 1}));
    const auto blankItem = BookmarkItemParts::Of(*bookmarks_placer().GetPlacedItem(1));
    EXPECT_TRUE(blankItem.editingFields->active_self()) << "a blank bookmark opens in its editor";

    show_tab(0);
    EXPECT_EQ(blank_entries(), 0);
    // There were two entries, the filled one and the blank one; one is left.
    EXPECT_EQ(store->servers().size(), 1u);
    EXPECT_FALSE(bookmarks_page().active_self());
}

TEST_F(BookmarksPageTest, OnlyLeavingTheBookmarksPageTidies) {
    // No address, port 0 and no label make this entry blank, so it is counted from the start.
    add(6, "", 0, "", false, true);
    show_tab(0);  // home stays shown
    EXPECT_EQ(blank_entries(), 1);
    show_tab(1);  // arriving on the bookmarks page
    EXPECT_EQ(blank_entries(), 1);
    // What decides is the page shown before the press, not the one asked for. The first press
    // leaves home and the second leaves home too, so both keep the entry, while this one starts
    // from the bookmarks page and removes it although the same page stays shown.
    show_tab(1);  // a tab pressed while the bookmarks page is shown tidies first
    EXPECT_EQ(blank_entries(), 0);
    EXPECT_TRUE(bookmarks_page().active_self());
}

}  // namespace
}  // namespace tevrin
