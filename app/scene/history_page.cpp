// The history page: the servers connected to, newest first.
#include "scene/controls.h"
#include "scene/menu_scene.h"

namespace app {

HistoryPage add_history_page(engine::Player& player, MenuPanel& panel) {
    HistoryPage page;
    page.page = &player.create_object(names::kHistoryPage, panel.pages, false);
    add_label(player, *page.page, "History Title", "Recent servers", {{0.0f, 0.08f}, {0.3f, 0.03f}});
    // The history list with its item template goes here when it lands.
    return page;
}

}  // namespace app
