#include "frontend/history/history_list_collection.h"

#include <vector>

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
    std::vector<std::string> keyPaths;
    if (_collectionDataSource) {
        keyPaths = _collectionDataSource
                       ->GetCollectionKeyPathRange(collectionKeyPath, indexRangeStart, indexRangeCount)
                       .value_or(std::vector<std::string>{});
    }
    engine::GameObject& parent = GetItemCollectionParent();
    int index = indexRangeStart;
    for (const std::string& keyPath : keyPaths) {
        const auto entry = _collectionDataSource->GetValue(keyPath).as_object<HistoryElement>();
        if (!entry || !IsListed(*entry)) {
            continue;  // takes no index: the placed items are numbered without gaps
        }
        bool isPrefetched = false;
        engine::GameObject* item = GetItemInstance(index, parent, true, isPrefetched);
        if (item != nullptr) {
            placer.PlaceItem(requestRef, index, keyPath, item);
            if (!isPrefetched || !IsBoundTo(*item, keyPath)) {
                UpdateItemDataConsumers(*item, keyPath);
            }
            ItemAdded(index, *item);
        }
        ++index;
    }
    placer.EndPlacement();
}

void HistoryListCollection::ItemAdded(int /*itemIndex*/, engine::GameObject& item) {
    item.transform().set_local_position(engine::Vector3(0.0f));
}

}  // namespace tevrin
