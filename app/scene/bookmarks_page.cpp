// The bookmarks page: the servers kept under a label, in a scrolled list of bookmark items, and a button
// that adds a blank bookmark to fill in.
#include "frontend/history/data_source_history.h"
#include "frontend/lists/bookmark_item_template.h"
#include "frontend/lists/data_consumer_bookmarks_collection.h"
#include "frontend/lists/list_item_controls.h"
#include "scene/controls.h"
#include "scene/menu_scene.h"

namespace app {

BookmarksPage add_bookmarks_page(engine::Player& player, MenuPanel& panel, MenuPages& pages,
                                 const ConnectionFlow& connection, const Rig& rig) {
    BookmarksPage page;
    page.page = &player.create_object(names::kBookmarksPage, panel.pages.get(), false);
    add_label(player, *page.page, "Bookmarks Title", "Bookmarked servers", {{0.0f, 0.08f}, {0.3f, 0.03f}});
    const ServerList list =
        add_server_list(player, *page.page, names::kBookmarksList, {{0.0f, -0.03f}, kServerListSize});
    auto& collection = list.content->add_component<tevrin::DataConsumerBookmarksCollection>();
    collection.dataSourceTypes = {tevrin::DataSourceHistory::kDataSourceType};
    collection.collectionKeyPath = tevrin::DataSourceHistory::kDefaultDataSourceTypeForBookmarks;
    collection.itemTemplate = with_keyboard_fields(tevrin::BookmarkItemTemplate(list.scroll));
    collection.itemPlacer = list.placer;
    list.content->set_active(true);
    page.list = list.content;
    page.scroll = list.scroll;
    page.slider = add_scroll_slider(player, *page.page, list, names::kBookmarksScroll, rig).slider;
    add_page_controls(player, *page.page, list, "Bookmarks");
    // The history controller rebuilds this layout after adding a bookmark, and scrolls this list to the new
    // bookmark at its bottom (the collection hands the scroll view over again at every placement).
    connection.history_controller->BookmarksContent = list.content->get_component<ui::RectTransform>();
    connection.history_controller->BookmarksScrollRect = list.scroll;

    // The add button's dispatcher refers to the whole history, so it always has something to send.
    auto& bar = player.create_object(names::kAddBookmarkBar, page.page.get(), false);
    bar.add_component<ui::RectTransform>().set_size({0.1f, 0.03f});
    bar.transform().set_local_position({0.15f, 0.08f, 0.0f});
    auto& dispatcher = tevrin::list_item::Dispatcher(bar, list.scroll);
    dispatcher.dataReferenceKeyPath = tevrin::DataSourceHistory::kDataSourceType;
    page.add = &tevrin::list_item::CommandButton(bar, names::kAddBookmarkButton, {0.0f, 0.0f}, dispatcher,
                                                 tevrin::ActionType::AddNewBookmark);
    add_label(player, page.add->game_object(), "Caption", "Add", {{0.0f, 0.0f}, {0.04f, 0.03f}});
    bar.set_active(true);

    // Leaving this page tidies blank bookmarks away.
    pages.handler->_dataControllerBookmarks = connection.history_controller;
    return page;
}

}  // namespace app
