// The items of the history and bookmarks lists as the console names them: "history N WORD" or
// "bookmarks N WORD", N the item's index as shown and WORD one of its buttons or fields.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scene/menu_scene.h"

namespace app {

struct ItemPart {
    std::string word;
    engine::Ref<engine::GameObject> object;
};

struct ServerListItem {
    std::string list;  // "history" or "bookmarks"
    int index = -1;
    engine::Ref<engine::GameObject> item;
    // The shown texts and the parts a user can reach now, in the order the item shows them.
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<ItemPart> buttons;
    std::vector<ItemPart> fields;
};

// The list of that word ("history", "bookmarks") when its page is shown; null otherwise or for another word.
engine::GameObject* shown_server_list(const MenuScene& scene, const std::string& list);
// The list's items in index order.
std::vector<ServerListItem> server_list_items(const MenuScene& scene, const std::string& list);

// Which entries of how many the list's page shows, as ", 50-64 of 65 (page 2 of 2)"; empty while the
// list has one page.
std::string list_page_text(const MenuScene& scene, const std::string& list);

// "history 0 connect" split into its list, index and word; nullopt when the text names no list item.
struct ItemReference {
    std::string list;
    int index = -1;
    std::string word;
};
std::optional<ItemReference> parse_item_reference(const std::string& text);

}  // namespace app
