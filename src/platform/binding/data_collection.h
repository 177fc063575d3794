// The framework's interfaces between a list and what places its items: the collection consumer makes or
// reuses one item per collection entry when the item placer asks for a range, and takes back the items
// that leave the placer's visible page.
#pragma once

#include <cstdint>
#include <string>

#include "platform/binding/data_change.h"
#include "platform/binding/value.h"
#include "platform/engine/game_object.h"
#include "platform/engine/trackable.h"

namespace binding {

class DataCollectionItemPlacer;

// The placer's own reference for one request; it comes back with every item placed for it.
using ItemRequestRef = std::uint64_t;

class DataCollectionConsumer : public virtual engine::Trackable {
  public:
    ~DataCollectionConsumer() override = default;

    // Deliver the items of indices indexRangeStart .. indexRangeStart + indexRangeCount - 1 to the placer
    // (start a placement, place each item, end the placement).
    virtual void RequestCollectionItems(DataCollectionItemPlacer& itemPlacer, int indexRangeStart,
                                        int indexRangeCount, ItemRequestRef requestRef) = 0;
    // Prepare items of a range ahead of need.
    virtual void PrefetchCollectionItems(DataCollectionItemPlacer& itemPlacer, int indexRangeStart,
                                         int indexRangeCount) = 0;
    virtual int GetCollectionItemCount() = 0;
    // Take back an item that left the placer.
    virtual void ReturnItemForReuse(int itemIndex, engine::GameObject* item) = 0;
};

class DataCollectionItemPlacer : public virtual engine::Trackable {
  public:
    ~DataCollectionItemPlacer() override = default;

    virtual void SetCollectionConsumer(DataCollectionConsumer* collectionConsumer) = 0;
    virtual DataCollectionConsumer* GetCollectionConsumer() const = 0;
    // From the collection consumer's own attach and detach.
    virtual void Attach() = 0;
    virtual void Detach() = 0;
    virtual bool IsAttached() const = 0;

    virtual void StartPlacement() = 0;
    virtual void PlaceItem(ItemRequestRef requestRef, int itemIndex, const std::string& itemKeyPath,
                           engine::GameObject* item) = 0;
    virtual void EndPlacement() = 0;
    // The collection changed: change kind, the collection's local key path, the value notified.
    virtual void NotifyCollectionDataChanged(DataChangeType dataChangeType, const std::string& localKeyPath,
                                             const Value& value) = 0;
};

}  // namespace binding
