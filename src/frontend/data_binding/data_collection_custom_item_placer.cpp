/*
 * Paging stays with the framework's base placer; this code hooks into it to flip each item's
 * active flag and to turn every change notice into a full rebuild.
 */
#include "frontend/data_binding/data_collection_custom_item_placer.h"

#include "platform/engine/game_object.h"

namespace tevrin {

void DataCollectionCustomItemPlacer::StartPlacement() {
    DataCollectionItemPlacerGOBase::StartPlacement();
}

void DataCollectionCustomItemPlacer::NotifyCollectionDataChanged(binding::DataChangeType /*dataChangeType*/,
                                                                 const std::string& localKeypath,
                                                                 const binding::Value& value) {
    // Whatever changed, the page is built again: an added entry may shift every index after it.
    PurgeAllItems();
    // The base is told of an added item whatever the real change was, so removals and
    // modifications take the same path as additions. The purge has to come first, or items from
    // before the change would still be held.
    DataCollectionItemPlacerGOBase::NotifyCollectionDataChanged(binding::DataChangeType::CollectionItemAdded,
                                                                localKeypath, value);
}

void DataCollectionCustomItemPlacer::ProcessReceivedItem(binding::ItemRequestRef /*requestRef*/,
                                                         int /*itemIndex*/,
                                                         const std::string& /*itemKeyPath*/,
                                                         engine::GameObject* item, bool isVisible) {
    // A fresh item leaves the list's GetItemInstance switched off, so one received outside the
    // visible page simply stays hidden.
    if (isVisible && item != nullptr) {
        item->set_active(true);
    }
}

void DataCollectionCustomItemPlacer::ProcessRemovedItem(binding::ItemRequestRef /*requestRef*/,
                                                        int /*itemIndex*/, const std::string& /*itemKeyPath*/,
                                                        engine::GameObject* item, bool /*isVisible*/) {
    if (item != nullptr) {
        // Visibility does not matter here: a removed item is switched off either way.
        item->set_active(false);
    }
}

}  // namespace tevrin
