// The bookmarks page: the servers kept under a label.
#include "scene/controls.h"
#include "scene/menu_scene.h"

namespace app {

BookmarksPage add_bookmarks_page(engine::Player& player, MenuPanel& panel) {
    BookmarksPage page;
    page.page = &player.create_object(names::kBookmarksPage, panel.pages, false);
    add_label(player, *page.page, "Bookmarks Title", "Bookmarked servers", {{0.0f, 0.08f}, {0.3f, 0.03f}});
    // The bookmarks list with its item template goes here when it lands; its consumer's kind then
    // becomes the page handler's _bookmarksListKind.
    return page;
}

}  // namespace app
