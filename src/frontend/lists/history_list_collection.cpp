#include "frontend/lists/history_list_collection.h"

#include "frontend/history/data_controller_history.h"
#include "platform/engine/game_object.h"

namespace tevrin {

void HistoryListCollection::RequestCollectionItems(binding::DataCollectionItemPlacer& placer,
                                                   int indexRangeStart, int indexRangeCount,
                                                   binding::ItemRequestRef requestRef) {
    placer.StartPlacement();
    InstantiateTrackedItems(placer, indexRangeStart, indexRangeCount, requestRef);
    if (auto* controller = dynamic_cast<DataControllerHistory*>(DataController())) {
        PublishListObject(*controller);
    }
}

void HistoryListCollection::InstantiateTrackedItems(binding::DataCollectionItemPlacer& placer,
                                                    int indexRangeStart, int indexRangeCount,
                                                    binding::ItemRequestRef requestRef) {
    InstantiateListedItems(
        &placer, indexRangeStart, indexRangeCount, requestRef, [this](const std::string& keyPath) {
            const auto entry = _collectionDataSource->GetValue(keyPath).as_object<HistoryElement>();
            return entry && IsListed(*entry);
        });
}

std::optional<int> HistoryListCollection::IndexOfItem(const binding::Value& itemIdentifier) {
    const auto wanted = itemIdentifier.as_object<HistoryElement>();
    if (!wanted || !_collectionDataSource) {
        return std::nullopt;
    }
    const std::string key = std::to_string(wanted->ID);
    const int count = _collectionDataSource->GetCollectionCount(collectionKeyPath);
    const auto keyPaths = _collectionDataSource->GetCollectionKeyPathRange(collectionKeyPath, 0, count)
                              .value_or(std::vector<std::string>{});
    int index = 0;
    for (const std::string& keyPath : keyPaths) {
        const auto entry = _collectionDataSource->GetValue(keyPath).as_object<HistoryElement>();
        if (!entry || !IsListed(*entry)) {
            continue;
        }
        if (keyPath == key) {
            return index;
        }
        ++index;
    }
    return std::nullopt;
}

void HistoryListCollection::ItemAdded(int /*itemIndex*/, engine::GameObject& item) {
    item.transform().set_local_position(engine::Vector3(0.0f));
}

}  // namespace tevrin
