/*
 * Supplies an item placer with tab buttons built from a template. Attaching resolves the
 * collection's source and key path, which the count and the item requests then rely on, and
 * connects the placer. Data changes are passed on to the placer, which asks for a range of items
 * and gets each button back already bound to its entry. Returned buttons are unbound, deactivated
 * and kept in _idleItems, from where later requests take them before cloning the template again.
 */
#include "frontend/pages/data_consumer_tab_list.h"

#include "frontend/data_binding/data_consumer_collection_custom_base.h"
#include "platform/engine/player.h"

namespace tevrin {

void DataConsumerTabList::AttachDataConsumer() {
    std::optional<std::string> fullyResolved;
    binding::DataSource* source =
        GetBestDataSourceForKeyPath(ResolvedKeyPathPrefix(), collectionKeyPath, fullyResolved);
    // Without a source nothing is registered and the placer stays unattached, so the list remains
    // empty.
    if (source == nullptr) {
        return;
    }
    _collectionSource = source;
    _resolvedCollectionKeyPath = AddKeyPathListener(collectionKeyPath, source).value_or("");
    if (binding::DataCollectionItemPlacer* placer = itemPlacer.get()) {
        // The placer learns its consumer before it is attached, so it has someone to ask for items
        // from the start.
        placer->SetCollectionConsumer(this);
        placer->Attach();
    }
}

void DataConsumerTabList::DetachDataConsumer() {
    if (binding::DataCollectionItemPlacer* placer = itemPlacer.get()) {
        placer->Detach();
    }
    // With the source cleared, the item count is 0 and item requests return without placing
    // anything.
    _collectionSource = nullptr;
}

void DataConsumerTabList::ProcessDataChanged(binding::DataSource& /*dataSource*/,
                                             const std::string& /*resolvedKeyPath*/,
                                             const std::string& localKeyPath, const binding::Value& value,
                                             binding::DataChangeType dataChangeType) {
    if (binding::DataCollectionItemPlacer* placer = itemPlacer.get()) {
        placer->NotifyCollectionDataChanged(dataChangeType, localKeyPath, value);
    }
}

int DataConsumerTabList::GetCollectionItemCount() {
    binding::DataSource* source = _collectionSource.get();
    return source == nullptr ? 0 : source->GetCollectionCount(_resolvedCollectionKeyPath);
}

void DataConsumerTabList::RequestCollectionItems(binding::DataCollectionItemPlacer& placer,
                                                 int indexRangeStart, int indexRangeCount,
                                                 binding::ItemRequestRef requestRef) {
    binding::DataSource* source = _collectionSource.get();
    // Checked before StartPlacement, so a request that cannot be served never leaves a placement
    // open.
    if (source == nullptr || !itemTemplate) {
        return;
    }
    binding::DataSourceMap sources;
    sources.insert_or_assign(source->GetDataSourceType(), engine::Ref<binding::DataSource>(source));
    // The source's own controller takes precedence; this consumer's controller is the fallback
    // when the source has none.
    binding::DataController* controller =
        source->GetDataController() != nullptr ? source->GetDataController() : DataController();

    placer.StartPlacement();
    for (int index = indexRangeStart; index < indexRangeStart + indexRangeCount; ++index) {
        const std::string itemKeyPath = source->GetNthCollectionKeyPathAt(_resolvedCollectionKeyPath, index);
        // The requested range may reach past the collection: with 3 tabs and a request for 0 to
        // 15, DataSourcePages gives empty paths from index 3 on. Those are skipped, and
        // EndPlacement still runs.
        if (itemKeyPath.empty()) {
            continue;
        }
        engine::GameObject& item = TakeItem();
        item.set_name(std::to_string(index));
        AttachItem(item, sources, controller, itemKeyPath);
        placer.PlaceItem(requestRef, index, itemKeyPath, &item);
    }
    placer.EndPlacement();
}

void DataConsumerTabList::ReturnItemForReuse(int /*itemIndex*/, engine::GameObject* item) {
    if (item == nullptr) {
        return;
    }
    // Consumers are detached before the button is stored, so an idle button no longer follows its
    // old entry and can be attached to another one.
    DetachItem(*item);
    item->set_name("-1");
    item->set_active(false);
    _idleItems.emplace_back(item);
}

engine::GameObject& DataConsumerTabList::TakeItem() {
    while (!_idleItems.empty()) {
        // A stored button may have been destroyed meanwhile; such a reference tests false and is
        // dropped. A reused button is still inactive here, and TabListItemPlacer activates it when
        // it is placed.
        engine::Ref<engine::GameObject> idle = _idleItems.back();
        _idleItems.pop_back();
        if (idle) {
            return *idle;
        }
    }
    engine::GameObject& item = itemTemplate.instantiate(&game_object());
    // Needed once per clone; a button from _idleItems has already been through this.
    SetAttachedByItsList(item);
    return item;
}

void DataConsumerTabList::AttachItem(engine::GameObject& item, const binding::DataSourceMap& sources,
                                     binding::DataController* controller, const std::string& itemKeyPath) {
    // Every consumer on the button, the framework's own (such as its caption's text) included.
    for (auto* component : item.get_components_in_children<engine::Component>(true)) {
        if (auto* consumer = dynamic_cast<binding::DataConsumer*>(component)) {
            consumer->Attach(sources, controller, itemKeyPath);
        }
    }
}

void DataConsumerTabList::DetachItem(engine::GameObject& item) {
    for (auto* component : item.get_components_in_children<engine::Component>(true)) {
        if (auto* consumer = dynamic_cast<binding::DataConsumer*>(component)) {
            consumer->Detach();
        }
    }
}

}  // namespace tevrin
