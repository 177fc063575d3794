// A consumer of one collection of a data source and the item source of an item placer: when the placer
// asks for a range, it makes or reuses one item per entry from its template, hands it to the placer and
// attaches the consumers inside it under the entry's key path. Returned items are parked off-screen in a
// pool for reuse, and items can be fetched ahead of need, one per frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/data_binding/data_consumer_custom_base.h"
#include "platform/binding/data_collection.h"
#include "platform/binding/data_collection_item_placer_go_base.h"
#include "platform/binding/data_object_pool.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/engine/template.h"

namespace tevrin {

// Leaves attaching and detaching the consumers of a freshly made item to its list, so that an item the list
// keeps for reuse stays attached while it is switched off.
void SetAttachedByItsList(engine::GameObject& item);

class DataConsumerCollectionCustomBase : public DataConsumerCustomBase,
                                         public binding::DataCollectionConsumer {
  public:
    // The size the pool is created with; its maximum becomes itemPoolSize at every attach.
    static constexpr int kCreatedPoolSize = 50;
    // Where returned and prefetched items are parked.
    static const engine::Vector3 _offscreenPosition;

    // ---- Scene values
    std::string collectionKeyPath;
    engine::Template itemTemplate;
    std::string uniqueIdKeyPath;
    bool replaceAllOnChange = false;
    engine::Ref<binding::DataCollectionItemPlacerGOBase> itemPlacer;  // found when created, when unset
    int itemPoolSize = 20;                                            // 0 or less: no pool
    engine::Ref<engine::GameObject> itemPoolParent;                   // created on first need
    engine::Ref<engine::GameObject> collectionParent;                 // unset: this object
    bool preAllocateItemsWhenEnabled = false;
    bool keepItemsWhenDetached = false;
    bool predictivelyPrefetchItems = false;

    // ---- The framework's collection-consumer interface
    void RequestCollectionItems(binding::DataCollectionItemPlacer& itemPlacer, int indexRangeStart,
                                int indexRangeCount, binding::ItemRequestRef requestRef) override;
    void PrefetchCollectionItems(binding::DataCollectionItemPlacer& itemPlacer, int indexRangeStart,
                                 int indexRangeCount) final;
    int GetCollectionItemCount() final;
    void ReturnItemForReuse(int itemIndex, engine::GameObject* item) final;

    // Hooks after an item was placed and after one came back; nothing in the base.
    virtual void ItemAdded(int /*itemIndex*/, engine::GameObject& /*item*/) {}
    virtual void ItemRemoved(int /*itemIndex*/, engine::GameObject& /*item*/) {}

    binding::DataObjectPool* DataObjectPool() const { return _dataObjectPool.get(); }
    binding::DataSource* CollectionDataSource() const { return _collectionDataSource.get(); }

  protected:
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& collectionLocalKeypath, const binding::Value& itemIdentifier,
                            binding::DataChangeType dataChangeType) override;
    void InitializeDataConsumer() override;
    void AttachDataConsumer() override;
    void DetachDataConsumer() override;
    void AddVariableKeyPathsForComponent(engine::Component& component) override;
    std::vector<ComponentKind> GetComponentTypes() override;
    bool ManageChildren() override { return false; }
    bool IsConsumerOfOwnClass(const engine::Component& component) const override {
        return IsOfClass<DataConsumerCollectionCustomBase>(component);
    }

    void FindNearestCollectionItemPlacer();
    engine::Routine FetchItems(int indexRangeStart, int indexRangeCount);
    // Without a placer the items are still made, attached and reported, but placed nowhere.
    void InstantiateItems(binding::DataCollectionItemPlacer* itemPlacer, int indexRangeStart,
                          int indexRangeCount, binding::ItemRequestRef requestRef);
    // The same for the entries of the range that `listed` accepts; the others take no index, so the
    // placed items are numbered without gaps.
    void InstantiateListedItems(binding::DataCollectionItemPlacer* itemPlacer, int indexRangeStart,
                                int indexRangeCount, binding::ItemRequestRef requestRef,
                                const std::function<bool(const std::string& itemKeyPath)>& listed);
    // A prefetched, reused or fresh item, named by its index and moved under `containingParent`; null
    // (logged) when none could be made.
    engine::GameObject* GetItemInstance(int itemIndex, engine::GameObject& containingParent,
                                        bool useObjectPool, bool& isPrefetched);
    void PreAllocateObjectPool();
    void InitializeItemInstance(int itemIndex, engine::GameObject& item);
    void ReturnAllPrefetchedObjectsInPool();
    void DetachAndDestroyAllItemsInPool();
    void DetachItem(engine::GameObject* item, bool deactivate);
    engine::GameObject& GetItemPoolParent();
    engine::GameObject& GetItemCollectionParent();
    void UpdateItemDataConsumers(engine::GameObject& item, const std::string& collectionItemKeyPathPrefix);
    // Whether the item's consumers were last attached under this key path: a prefetched item kept for
    // its index may now stand for another entry, when entries were added or moved before it.
    bool IsBoundTo(const engine::GameObject& item, const std::string& itemKeyPath) const;
    void DetachItemConsumers(engine::GameObject& item);
    // The index at which the entry a change names is placed; nullopt when this collection cannot tell.
    virtual std::optional<int> IndexOfItem(const binding::Value& /*itemIdentifier*/) { return std::nullopt; }

    std::unique_ptr<binding::DataObjectPool> _dataObjectPool;
    engine::Ref<binding::DataSource> _collectionDataSource;

  private:
    std::unordered_map<const engine::GameObject*, std::string> _boundKeyPaths;

    bool HasObjectPool() const { return itemPoolSize > 0 && _dataObjectPool != nullptr; }
};

}  // namespace tevrin
