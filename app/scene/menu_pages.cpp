// The tab bar and the page handler: the pages source lists one tab per page, the tab list builds a
// button for each, and each button hands its page to the tabs controller, which has the page handler
// put it under the panel's "Pages" and show one page at a time.
#include "frontend/data_binding/data_consumer_custom_image.h"
#include "frontend/data_binding/data_consumer_custom_text.h"
#include "frontend/pages/data_consumer_tab_command_dispatcher.h"
#include "frontend/pages/data_consumer_tab_list.h"
#include "platform/ui/image.h"
#include "scene/controls.h"
#include "scene/menu_scene.h"

namespace app {

namespace {

constexpr const char* kPagesType = "pages";
constexpr engine::Vector2 kTabSize{0.09f, 0.025f};
constexpr engine::Vector3 kFirstTab{-0.2f, 0.115f, 0.0f};
constexpr float kTabSpacing = 0.1f;

// The pages are built in place with everything wired to them, so a page's template hands over the page
// it was made from. Asked again once that page is gone, it gives an empty page of the same name.
std::shared_ptr<engine::Template> page_template(engine::Player& player, engine::GameObject& page) {
    return std::make_shared<engine::Template>(
        page.name(),
        [&player, built = engine::Ref<engine::GameObject>(&page),
         name = page.name()](engine::GameObject* parent) mutable -> engine::GameObject& {
            if (engine::GameObject* handed_over = built.get()) {
                built = nullptr;
                handed_over->set_parent(parent, false);
                return *handed_over;
            }
            return player.create_object(name, parent, false);
        },
        page.active_self());
}

// A tab: its button sends its page's commands; its caption shows the tab's name.
engine::Template tab_template(engine::Player& player) {
    return engine::Template("Tab", [&player](engine::GameObject* parent) -> engine::GameObject& {
        auto& tab = player.create_object("Tab", parent, false);
        tab.add_component<ui::RectTransform>().set_size(kTabSize);
        auto& button = tab.add_component<ui::PressableButton>();
        auto& dispatcher = tab.add_component<tevrin::DataConsumerTabCommandDispatcher>();
        dispatcher.dataSourceTypes = {kPagesType};
        dispatcher.dataReferenceKeyPath = "pageContent";
        dispatcher._button = &button;
        auto& caption = add_label(player, tab, "Caption", "{{ name }}", {{0.0f, 0.0f}, kTabSize});
        caption.game_object().add_component<tevrin::DataConsumerCustomText>().data_source_types = {
            kPagesType};
        // Left of the caption: the page's picture.
        auto& icon = add_area(player, tab, names::kTabIcon,
                              {{-kTabSize.x / 2.0f + kTabSize.y / 2.0f, 0.0f}, {kTabSize.y, kTabSize.y}});
        icon.add_component<ui::Image>();
        icon.add_component<tevrin::DataConsumerCustomImage>().dataSourceTypes = {kPagesType};
        return tab;
    });
}

}  // namespace

MenuPages add_page_handler(engine::Player& player, const MenuPanel& panel) {
    MenuPages parts;
    // Beside the panel, not above its pages: the pages' consumers look for their controllers upwards.
    auto& object = player.create_object("Menu Pages", nullptr, false);
    parts.handler = &object.add_component<tevrin::ActivePageHandler>();
    parts.handler->_pagesContainer = panel.pages;
    // The bookmarks page sets _dataControllerBookmarks.
    parts.controller = &object.add_component<tevrin::DataControllerTabs>();
    parts.controller->_pageHandler = parts.handler;
    object.set_active(true);
    return parts;
}

void add_tab_list(engine::Player& player, MenuScene& scene) {
    MenuPages& pages = scene.pages;
    pages.tabs = &player.create_object(names::kTabs, scene.panel.panel.get(), false);
    pages.tabs->transform().set_local_position(kFirstTab);

    pages.source = &pages.tabs->add_component<tevrin::DataSourcePages>();
    pages.source->SetDataSourceType(kPagesType);
    pages.source->controller = pages.controller;
    // Page 0 is the home page: the connection flow and the alignment page go back to it.
    const std::pair<const char*, engine::Ref<engine::GameObject>> tabs[] = {
        {"Home", scene.home.page},           {"History", scene.history.page},
        {"Bookmarks", scene.bookmarks.page}, {"Settings", scene.settings.page},
        {"Alignment", scene.alignment.page},
    };
    for (const auto& [name, page] : tabs) {
        // A named picture, as the legend's are.
        auto icon = std::make_shared<ui::Sprite>(ui::Sprite{std::string(name) + "Icon", 64, 64});
        pages.source->tabsInfo.push_back({name, std::move(icon), page_template(player, *page)});
    }

    pages.placer = &pages.tabs->add_component<tevrin::TabListItemPlacer>();
    pages.placer->tabSpacing = kTabSpacing;
    auto& list = pages.tabs->add_component<tevrin::DataConsumerTabList>();
    list.collectionKeyPath = kPagesType;
    list.itemTemplate = tab_template(player);
    list.itemPlacer = pages.placer;
    pages.tabs->set_active(true);
}

std::string page_title(const MenuPages& pages, int index) {
    if (pages.source == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= pages.source->tabsInfo.size()) {
        return {};
    }
    return pages.source->tabsInfo[static_cast<std::size_t>(index)].name;
}

}  // namespace app
