// A list scene on the real history store: the store and the history controller on one object, a content
// rectangle with a scroll view under it, and a list object with an item placer and a collection consumer
// whose items are built from a small template (a recording consumer on the root, a framework consumer on
// a child).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frontend/data_binding/data_collection_custom_item_placer.h"
#include "frontend/data_binding/data_consumer_collection_custom_base.h"
#include "frontend/history/data_controller_history.h"
#include "frontend/history/history_scene_fixture.h"
#include "platform/binding/data_consumer_go_base.h"
#include "platform/engine/template.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace list_test {

// The item's own consumer: counts its attaches and keeps the label it was told.
class ItemConsumer : public tevrin::DataConsumerCustomBase {
  public:
    int attaches = 0;
    std::string label;

  protected:
    void AttachDataConsumer() override {
        ++attaches;
        AddKeyPathListener("Label");
    }
    void ProcessDataChanged(binding::DataSource&, const std::string&, const std::string& localKeyPath,
                            const binding::Value& value, binding::DataChangeType) override {
        if (localKeyPath == "Label") {
            label = value.to_text();
        }
    }
};

// A framework consumer, which the collection detaches itself when an item is let go.
class CaptionConsumer : public binding::DataConsumerGOBase {};

// Exposes the purge the placer runs on every change.
class OpenPlacer : public tevrin::DataCollectionCustomItemPlacer {
  public:
    using DataCollectionCustomItemPlacer::PurgeAllItems;
};

// An item template whose consumers attach by themselves, as a plain template's do; the list takes that
// over from every item it makes.
inline engine::Template item_template() {
    return engine::Template("Item", [](engine::GameObject* parent) -> engine::GameObject& {
        auto& root = engine::Player::current().create_object("Item", parent, false);
        auto& consumer = root.add_component<ItemConsumer>();
        consumer.dataSourceTypes = {tevrin::DataSourceHistory::kDataSourceType};
        auto& caption = engine::Player::current().create_object("Caption", &root, true);
        caption.add_component<CaptionConsumer>().data_source_types = {
            tevrin::DataSourceHistory::kDataSourceType};
        return root;
    });
}

struct ListOptions {
    std::string keyPath = "history";
    bool withTemplate = true;
    int itemPerPage = 50;
    int poolSize = 20;
    bool keepItemsWhenDetached = false;
    bool prefetch = false;
};

class ListFixture : public test_support::HistorySceneFixture {
  protected:
    ListFixture() {
        build_scene();
        controller = &store->game_object().add_component<tevrin::DataControllerHistory>();
        content = &create("Content", &store->game_object());
        contentRect = &content->add_component<ui::RectTransform>();
        scrollView = &content->add_component<ui::ScrollView>();
    }

    // Adds entries 1..count, entry 1 connected last (so it lists first), all tracked and bookmarked.
    void add_entries(int count, std::uint64_t firstId = 1) {
        for (int i = 0; i < count; ++i) {
            const std::uint64_t id = firstId + static_cast<std::uint64_t>(i);
            auto entry = test_support::saved_entry(id, "10.0.0." + std::to_string(id), 9000, 1000000 - id,
                                                   "L" + std::to_string(id));
            entry->IsBookmarked = entry->IsTrackedInHistory = true;
            store->AddEntry(entry);
        }
    }

    // Builds the list object and lets it attach at the end of the frame.
    template <class Collection = tevrin::DataConsumerCollectionCustomBase>
    Collection& make_list(const ListOptions& options = {}, engine::GameObject* parent = nullptr) {
        list = &create("List", parent != nullptr ? parent : content, false);
        placer = &list->add_component<OpenPlacer>();
        placer->ItemPerPage = options.itemPerPage;
        auto& collection = list->add_component<Collection>();
        collection.dataSourceTypes = {tevrin::DataSourceHistory::kDataSourceType};
        collection.collectionKeyPath = options.keyPath;
        if (options.withTemplate) {
            collection.itemTemplate = item_template();
        }
        collection.itemPoolSize = options.poolSize;
        collection.keepItemsWhenDetached = options.keepItemsWhenDetached;
        collection.predictivelyPrefetchItems = options.prefetch;
        list->set_active(true);
        step();
        return collection;
    }

    // The placed items' names, in child order.
    std::vector<std::string> item_names() const {
        std::vector<std::string> names;
        for (const engine::GameObject* child : list->children()) {
            if (!child->destroy_pending()) {
                names.push_back(child->name());
            }
        }
        return names;
    }
    static ItemConsumer& consumer_of(engine::GameObject& item) { return *item.get_component<ItemConsumer>(); }
    static CaptionConsumer& caption_of(engine::GameObject& item) {
        return *item.find_child("Caption")->get_component<CaptionConsumer>();
    }
    engine::GameObject& item(int index) const { return *placer->GetPlacedItem(index); }

    tevrin::DataControllerHistory* controller = nullptr;
    engine::GameObject* content = nullptr;
    ui::RectTransform* contentRect = nullptr;
    ui::ScrollView* scrollView = nullptr;
    engine::GameObject* list = nullptr;
    OpenPlacer* placer = nullptr;
};

}  // namespace list_test
