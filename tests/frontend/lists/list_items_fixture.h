// The history and bookmark lists with the real item templates on the real history store and history
// controller: the store and the settings store offered by the global provider, dialogs, an event system
// with a desktop pointer (for dialog buttons, which are one of a kind) and an aimed pointer that presses
// one particular item's control. The controller records every command it is sent.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontend/data_binding/data_collection_custom_item_placer.h"
#include "frontend/dialogs/dialog_handler.h"
#include "frontend/history/data_controller_history.h"
#include "frontend/history/history_scene_fixture.h"
#include "frontend/lists/bookmark_item_template.h"
#include "frontend/lists/data_consumer_bookmarks_collection.h"
#include "frontend/lists/data_consumer_history_collection.h"
#include "frontend/lists/history_item_template.h"
#include "frontend/managers/connection_manager.h"
#include "platform/binding/data_source_provider.h"
#include "platform/ui/desktop_pointer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/vertical_layout_group.h"
#include "support/aimed_pointer.h"

namespace list_items_test {

// The history controller, recording each command before it carries it out (unless told not to).
class RecordingController : public tevrin::DataControllerHistory {
  public:
    struct Command {
        std::string name;
        binding::Value data;
        std::vector<std::pair<std::string, engine::GameObject*>> parameters;  // null: none given
        bool withParameters = false;
    };
    std::vector<Command> commands;
    bool carryOut = true;

    void ProcessCommand(const std::string& command, const binding::Value& data,
                        const binding::ValueMap* optionalParameters) override {
        Command recorded{command, data, {}, optionalParameters != nullptr};
        if (optionalParameters != nullptr) {
            for (const auto& [key, value] : *optionalParameters) {
                recorded.parameters.emplace_back(key, value.as_scene_object<engine::GameObject>());
            }
        }
        commands.push_back(std::move(recorded));
        if (carryOut) {
            DataControllerHistory::ProcessCommand(command, data, optionalParameters);
        }
    }
};

// Name lookups answer from a fixed table.
inline std::vector<std::string> answer(const std::string& host) {
    if (host == "host.example") {
        return {"10.20.30.40"};
    }
    return {};
}

struct ListPage {
    engine::GameObject* page = nullptr;
    ui::ScrollView* scroll = nullptr;
    engine::GameObject* list = nullptr;
    tevrin::DataCollectionCustomItemPlacer* placer = nullptr;

    engine::GameObject* item(int index) const { return placer->GetPlacedItem(index); }
};

class ListItemsFixture : public test_support::HistorySceneFixture {
  protected:
    ListItemsFixture() {
        tevrin::ConnectionManager::SetHostResolver(answer);
        provider = &create("Global Data Sources").add_component<binding::GlobalDataSourceProvider>();
        build_scene();
        provider->AddDataSource(*settings);
        provider->AddDataSource(*store);

        auto& dialogObject = create("Dialogs");
        dialogs = &dialogObject.add_component<tevrin::DialogHandler>();
        dialogs->_pool = &dialogObject.add_component<ui::DialogPool>();
        events = &create("EventSystem").add_component<ui::EventSystem>();
        desktopPointer = &create("Desktop Pointer").add_component<ui::DesktopPointer>();
        hand = &create("Hand").add_component<test_support::AimedPointer>();

        auto& controllerObject = create("History Controller", nullptr, false);
        controller = &controllerObject.add_component<RecordingController>();
        controllerObject.set_active(true);
    }
    ~ListItemsFixture() override { tevrin::ConnectionManager::SetHostResolver({}); }

    // A list page at `x` (pages stand side by side): a scroll view whose content is the list object with
    // its layout, placer and collection.
    template <class Collection>
    ListPage add_list(const std::string& name, const std::string& keyPath,
                      engine::Template (*itemTemplate)(engine::Ref<ui::ScrollView>), float x,
                      int itemPerPage = 50, bool prefetch = false) {
        ListPage page;
        page.page = &create(name, nullptr, false);
        page.page->transform().set_position({x, 0.0f, 0.0f});
        auto& scrollObject = create("Scroll View", page.page);
        scrollObject.add_component<ui::RectTransform>().set_size({0.5f, 1.0f});
        page.scroll = &scrollObject.add_component<ui::ScrollView>();
        page.list = &create("List", &scrollObject);
        auto& content = page.list->add_component<ui::RectTransform>();
        content.set_size({0.4f, 0.0f});
        page.scroll->content = &content;
        page.list->add_component<ui::VerticalLayoutGroup>();
        page.placer = &page.list->add_component<tevrin::DataCollectionCustomItemPlacer>();
        page.placer->ItemPerPage = itemPerPage;
        auto& collection = page.list->add_component<Collection>();
        collection.dataSourceTypes = {tevrin::DataSourceHistory::kDataSourceType};
        collection.collectionKeyPath = keyPath;
        collection.itemTemplate = itemTemplate(page.scroll);
        collection.predictivelyPrefetchItems = prefetch;
        page.page->set_active(true);
        step(2);  // attaches at the end of the frame; the layout places the items in the next
        return page;
    }
    ListPage add_history_list(float x = 0.0f) {
        // The history items hand the controller no scroll view: it scrolls the bookmarks list only.
        return add_list<tevrin::DataConsumerHistoryCollection>(
            "History Page", "history",
            [](engine::Ref<ui::ScrollView>) { return tevrin::HistoryItemTemplate(); }, x);
    }
    ListPage add_bookmarks_list(float x = 1.0f, int itemPerPage = 50, bool prefetch = false) {
        return add_list<tevrin::DataConsumerBookmarksCollection>(
            "Bookmarks Page", "bookmarks", &tevrin::BookmarkItemTemplate, x, itemPerPage, prefetch);
    }

    tevrin::HistoryEntry add(std::uint64_t id, const std::string& address, std::uint32_t port,
                             const std::string& label, bool tracked, bool bookmarked,
                             std::uint64_t lastConnection = 0) {
        auto entry = test_support::saved_entry(id, address, port, lastConnection, label);
        entry->IsTrackedInHistory = tracked;
        entry->IsBookmarked = bookmarked;
        store->AddEntry(entry);
        return entry;
    }
    tevrin::HistoryEntry stored(std::uint64_t id) const {
        const tevrin::HistoryEntry* entry = store->servers().get(id);
        return entry != nullptr ? *entry : nullptr;
    }
    tevrin::HistoryEntry find(const std::string& address, std::uint32_t port) const {
        tevrin::HistoryEntry found;
        return store->DoesServerExist(address, port, found) ? found : nullptr;
    }

    // Presses that very control through the event system, after a frame in which the layout placed it.
    void press(const engine::Component& control) {
        step();
        hand->click_rect(*events, control.game_object());
    }
    // Presses a dialog's button by its type's name ("Positive", "Negative", "Neutral").
    void press_dialog(const std::string& button) { ASSERT_TRUE(desktopPointer->click(button)) << button; }
    // Header and body of the dialog that is up, or nothing.
    std::optional<std::pair<std::string, std::string>> dialog() const {
        const ui::Dialog* shown = dialogs->ActiveDialog();
        if (shown == nullptr || !shown->is_shown()) {
            return std::nullopt;
        }
        return std::make_pair(shown->header(), shown->body());
    }
    std::vector<std::string> command_names() const {
        std::vector<std::string> names;
        for (const auto& command : controller->commands) {
            names.push_back(command.name);
        }
        return names;
    }

    binding::GlobalDataSourceProvider* provider = nullptr;
    tevrin::DialogHandler* dialogs = nullptr;
    ui::EventSystem* events = nullptr;
    ui::DesktopPointer* desktopPointer = nullptr;
    test_support::AimedPointer* hand = nullptr;
    RecordingController* controller = nullptr;
};

}  // namespace list_items_test
