#include "frontend/history/history_list_collection.h"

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

void HistoryListCollection::ItemAdded(int /*itemIndex*/, engine::GameObject& item) {
    item.transform().set_local_position(engine::Vector3(0.0f));
}

}  // namespace tevrin
