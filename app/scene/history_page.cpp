// The history page: the servers connected to, newest first, in a scrolled list of history items.
#include "frontend/history/data_source_history.h"
#include "frontend/lists/data_consumer_history_collection.h"
#include "frontend/lists/history_item_template.h"
#include "scene/controls.h"
#include "scene/menu_scene.h"

namespace app {

HistoryPage add_history_page(engine::Player& player, MenuPanel& panel, const ConnectionFlow& connection,
                             const Rig& rig) {
    HistoryPage page;
    page.page = &player.create_object(names::kHistoryPage, panel.pages.get(), false);
    add_label(player, *page.page, "History Title", "Recent servers", {{0.0f, 0.08f}, {0.3f, 0.03f}});
    const ServerList list =
        add_server_list(player, *page.page, names::kHistoryList, {{0.0f, -0.03f}, kServerListSize});
    // The collection hands the history controller this list's layout to rebuild when it attaches.
    auto& collection = list.content->add_component<tevrin::DataConsumerHistoryCollection>();
    collection.dataSourceTypes = {tevrin::DataSourceHistory::kDataSourceType};
    collection.collectionKeyPath = tevrin::DataSourceHistory::kDataSourceType;
    // Only the bookmarks list is scrolled by the controller: history items hand it no scroll view.
    collection.itemTemplate = with_keyboard_fields(tevrin::HistoryItemTemplate());
    collection.itemPlacer = list.placer;
    list.content->set_active(true);
    page.list = list.content;
    // Until the collection first hands it over, the controller rebuilds this list's layout.
    connection.history_controller->HistoryContent = list.content->get_component<ui::RectTransform>();
    page.scroll = list.scroll;
    page.slider = add_scroll_slider(player, *page.page, list, names::kHistoryScroll, rig).slider;
    add_page_controls(player, *page.page, list, "History");
    return page;
}

}  // namespace app
