/*
 * Fills a list with those entries of the history store that the derived class accepts. A request
 * opens placement, instantiates the matching items, and then gives the history controller the list
 * object it has to rebuild or scroll. Derived classes supply the filter through IsListed and the
 * object through PublishListObject.
 */
#include "frontend/lists/history_list_collection.h"

#include "frontend/history/data_controller_history.h"
#include "frontend/history/data_source_history.h"
#include "platform/engine/game_object.h"

namespace tevrin {

void HistoryListCollection::RequestCollectionItems(binding::DataCollectionItemPlacer& placer,
                                                   int indexRangeStart, int indexRangeCount,
                                                   binding::ItemRequestRef requestRef) {
    placer.StartPlacement();
    InstantiateTrackedItems(placer, indexRangeStart, indexRangeCount, requestRef);
    // The cast gives null when no controller is set or it is of another type; the items are then
    // placed but nothing is published.
    if (auto* controller = dynamic_cast<DataControllerHistory*>(DataController())) {
        PublishListObject(*controller);
    }
}

void HistoryListCollection::InstantiateTrackedItems(binding::DataCollectionItemPlacer& placer,
                                                    int indexRangeStart, int indexRangeCount,
                                                    binding::ItemRequestRef requestRef) {
    InstantiateListedItems(
        &placer, indexRangeStart, indexRangeCount, requestRef, [this](const std::string& keyPath) {
            // A key path whose value is not a history entry yields null and counts as not listed,
            // so IsListed only ever sees a real entry.
            const auto entry = _collectionDataSource->GetValue(keyPath).as_object<HistoryElement>();
            return entry && IsListed(*entry);
        });
}

// The match goes by the entry's ID, not by object identity, so a different object carrying the
// same ID finds the same index. An identifier of another type, or a data source that is not the
// history store, gives no index.
std::optional<int> HistoryListCollection::IndexOfItem(const binding::Value& itemIdentifier) {
    const auto wanted = itemIdentifier.as_object<HistoryElement>();
    auto* history = dynamic_cast<DataSourceHistory*>(_collectionDataSource.get());
    if (!wanted || history == nullptr) {
        return std::nullopt;
    }
    return history->GetCollectionIndexOfID(collectionKeyPath, wanted->ID);
}

void HistoryListCollection::ItemAdded(int /*itemIndex*/, engine::GameObject& item) {
    item.transform().set_local_position(engine::Vector3(0.0f));
}

}  // namespace tevrin
