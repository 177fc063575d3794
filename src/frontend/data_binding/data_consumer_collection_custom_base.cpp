/*
 * Turns the entries of a collection into placed objects and recycles those objects through a pool.
 * For each entry a request takes an item from GetItemInstance, has the placer place it, attaches
 * its consumers and reports it through ItemAdded; ReturnItemForReuse brings it back to the pool,
 * where the next request can find it. _boundKeyPaths remembers which entry an item was last
 * attached under, and so decides whether its attachments can be kept. The data source is set on
 * attach and cleared on detach, and without it a request yields no items.
 */
#include "frontend/data_binding/data_consumer_collection_custom_base.h"

#include <optional>

#include "platform/binding/data_consumer_go_base.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/player.h"

namespace tevrin {

const engine::Vector3 DataConsumerCollectionCustomBase::_offscreenPosition{100000.0f, 100000.0f, 100000.0f};

// ---- Creation, attach, detach ----------------------------------------------------------------------

void DataConsumerCollectionCustomBase::InitializeDataConsumer() {
    FindNearestCollectionItemPlacer();
    // With itemPoolSize at 0 or less the pool pointer stays null, so the code that uses the pool
    // tests it first.
    if (!_dataObjectPool && itemPoolSize > 0) {
        _dataObjectPool = std::make_unique<binding::DataObjectPool>(kCreatedPoolSize);
    }
}

void DataConsumerCollectionCustomBase::FindNearestCollectionItemPlacer() {
    // A placer set in the scene wins over the search.
    if (!itemPlacer) {
        auto* placer = game_object().get_component_in_parent<binding::DataCollectionItemPlacer>();
        // The cast gives null for a placer of another base class, and the collection then has no
        // placer.
        itemPlacer = dynamic_cast<binding::DataCollectionItemPlacerGOBase*>(placer);
    }
    if (itemPlacer) {
        // The link is needed in both directions: the placer sends its requests for items to the
        // consumer set here.
        itemPlacer->SetCollectionConsumer(this);
    }
}

std::vector<ComponentKind> DataConsumerCollectionCustomBase::GetComponentTypes() {
    return {ComponentKind::Of<binding::DataCollectionConsumer>()};
}

void DataConsumerCollectionCustomBase::AddVariableKeyPathsForComponent(engine::Component& /*component*/) {
    if (collectionKeyPath.empty()) {
        engine::Log::error("The collection '" + game_object().name() +
                           "' has no collection key path, so no listener was registered.");
        return;
    }
    AddKeyPathListener(collectionKeyPath);
}

void DataConsumerCollectionCustomBase::AttachDataConsumer() {
    if (_dataObjectPool) {
        // The maximum has to be set before filling, because PreAllocateObjectPool runs until the
        // pool is full. With itemPoolSize 20, a pool created for 50 would otherwise be filled with
        // 50 items on the first attach.
        _dataObjectPool->SetMaxSize(itemPoolSize);
        if (preAllocateItemsWhenEnabled) {
            PreAllocateObjectPool();
        }
    }
    // The source is chosen before the placer is attached, so that a request the placer makes from
    // then on finds its entries.
    _collectionDataSource = GetBestDataSource(FirstDataSourceType());
    if (itemPlacer) {
        itemPlacer->Attach();
    }
}

void DataConsumerCollectionCustomBase::DetachDataConsumer() {
    // The placer lets go first, so that items it may hand back while detaching are already in the
    // pool when the pool is dealt with below.
    if (itemPlacer) {
        itemPlacer->Detach();
    }
    // Either way the prefetched items lose their attachments, which belong to the source being
    // left. Kept items wait switched off for the next attach; the others are destroyed.
    if (keepItemsWhenDetached && _dataObjectPool) {
        ReturnAllPrefetchedObjectsInPool();
    } else {
        DetachAndDestroyAllItemsInPool();
    }
    _collectionDataSource = nullptr;
}

// ---- Changes and requests --------------------------------------------------------------------------

void DataConsumerCollectionCustomBase::ProcessDataChanged(binding::DataSource& /*dataSource*/,
                                                          const std::string& /*resolvedKeyPath*/,
                                                          const std::string& collectionLocalKeypath,
                                                          const binding::Value& itemIdentifier,
                                                          binding::DataChangeType dataChangeType) {
    // Only a change of the collection itself goes to the placer, not one reported under another
    // key path. Without a template there would be nothing to build.
    if (itemTemplate && collectionLocalKeypath == collectionKeyPath && itemPlacer) {
        itemPlacer->NotifyCollectionDataChanged(dataChangeType, collectionLocalKeypath, itemIdentifier);
        // A new or moved entry brings its page into view.
        if (dataChangeType == binding::DataChangeType::CollectionItemAdded ||
            dataChangeType == binding::DataChangeType::DatumModified) {
            // The base IndexOfItem returns nullopt, so scrolling to the entry happens only in a
            // subclass that can name its index.
            if (const auto index = IndexOfItem(itemIdentifier)) {
                itemPlacer->ShowItem(*index);
            }
        }
    }
    // Prefetched items are stored by index, and after a reset an index may stand for another
    // entry. They are therefore detached and made idle.
    if (dataChangeType == binding::DataChangeType::CollectionReset && _dataObjectPool) {
        ReturnAllPrefetchedObjectsInPool();
    }
}

void DataConsumerCollectionCustomBase::RequestCollectionItems(binding::DataCollectionItemPlacer& placer,
                                                              int indexRangeStart, int indexRangeCount,
                                                              binding::ItemRequestRef requestRef) {
    TEVRIN_ASSERT_MAIN_THREAD();
    // Opens the placement that InstantiateListedItems closes with EndPlacement, which it also does
    // when the range has no entries.
    placer.StartPlacement();
    InstantiateItems(&placer, indexRangeStart, indexRangeCount, requestRef);
}

void DataConsumerCollectionCustomBase::InstantiateItems(binding::DataCollectionItemPlacer* placer,
                                                        int indexRangeStart, int indexRangeCount,
                                                        binding::ItemRequestRef requestRef) {
    InstantiateListedItems(placer, indexRangeStart, indexRangeCount, requestRef,
                           [](const std::string&) { return true; });
}

void DataConsumerCollectionCustomBase::InstantiateListedItems(
    binding::DataCollectionItemPlacer* placer, int indexRangeStart, int indexRangeCount,
    binding::ItemRequestRef requestRef, const std::function<bool(const std::string& itemKeyPath)>& listed) {
    std::vector<std::string> keyPaths;
    if (_collectionDataSource) {
        // A missing collection counts as an empty one.
        keyPaths = _collectionDataSource
                       ->GetCollectionKeyPathRange(collectionKeyPath, indexRangeStart, indexRangeCount)
                       .value_or(std::vector<std::string>{});
    }
    engine::GameObject& parent = GetItemCollectionParent();
    int index = indexRangeStart;
    for (const std::string& itemKeyPath : keyPaths) {
        // Rejected entries are skipped before the index moves on. For a range starting at 10 with
        // entries A, B and C and B rejected, A is placed at 10 and C at 11.
        if (!listed(itemKeyPath)) {
            continue;
        }
        bool isPrefetched = false;
        engine::GameObject* item = GetItemInstance(index, parent, true, isPrefetched);
        if (item != nullptr) {
            if (placer != nullptr) {
                // Placing comes before attaching because UpdateItemDataConsumers looks at whether
                // the item is switched on, and a placer may switch it on in this call. In the
                // other order the hidden parts of a visible item could be left unattached.
                placer->PlaceItem(requestRef, index, itemKeyPath, item);
            } else {
                engine::Log::warning("The collection '" + game_object().name() +
                                     "' has no item placer, so the item at index " + std::to_string(index) +
                                     " cannot be placed.");
            }
            // An item that comes back for the same index and the same entry keeps its attachments,
            // which saves a detach and a new attach.
            if (!isPrefetched || !IsBoundTo(*item, itemKeyPath)) {
                UpdateItemDataConsumers(*item, itemKeyPath);
            }
            ItemAdded(index, *item);
        }
        // The index also advances when no item could be made, so later entries keep their
        // positions.
        ++index;
    }
    if (placer != nullptr) {
        placer->EndPlacement();
    }
}

int DataConsumerCollectionCustomBase::GetCollectionItemCount() {
    return _collectionDataSource ? _collectionDataSource->GetCollectionCount(collectionKeyPath) : 0;
}

// ---- Items -----------------------------------------------------------------------------------------

engine::GameObject* DataConsumerCollectionCustomBase::GetItemInstance(int itemIndex,
                                                                      engine::GameObject& containingParent,
                                                                      bool useObjectPool,
                                                                      bool& isPrefetched) {
    isPrefetched = false;
    engine::GameObject* item = nullptr;
    // An unusable or empty pool is no failure: the item is then made from the template further
    // down.
    if (useObjectPool && itemPoolSize > 0 && _dataObjectPool && !_dataObjectPool->IsEmpty()) {
        bool wasPrefetched = false;
        item = _dataObjectPool->TakePrefetchedItem(itemIndex, wasPrefetched);
        if (item != nullptr && wasPrefetched) {
            const auto* consumer = item->get_component<binding::DataConsumer>();
            // The prefetched mark alone is not enough. The item's own consumer must still be
            // attached, or the caller is told to attach it afresh.
            isPrefetched = consumer != nullptr && consumer->IsAttached();
            if (!isPrefetched) {
                engine::Log::warning("Prefetched IDataPoolObject item was prematurely detached!");
            }
        } else if (item != nullptr) {
            // This item was not fetched for the requested index and may carry another entry's
            // attachments. They are removed together with its recorded key path; its active state
            // is left alone.
            DetachItem(item, false);
        }
    }
    if (item == nullptr && itemTemplate) {
        item = &itemTemplate.instantiate(&GetItemCollectionParent());
        item->transform().set_position(engine::Vector3(0.0f));
        item->transform().set_rotation(engine::identity());
        // A new item stays hidden until a placer shows it, so pre-allocated and prefetched items
        // do not appear in the scene.
        if (item->active_self()) {
            item->set_active(false);
        }
    }
    if (item == nullptr) {
        engine::Log::error("No item was allocated for the collection '" + game_object().name() +
                           "' at index " + std::to_string(itemIndex));
        return nullptr;
    }
    // A pooled item may still lie at the off-screen position, so its pose and name are reset on
    // every path, fresh or reused.
    InitializeItemInstance(itemIndex, *item);
    item->set_parent(&containingParent, true);
    return item;
}

void DataConsumerCollectionCustomBase::InitializeItemInstance(int itemIndex, engine::GameObject& item) {
    item.transform().set_local_position(engine::Vector3(0.0f));
    item.transform().set_local_rotation(engine::identity());
    // The name tells the item's state: the item at index 7 is called "7", while a detached or
    // pre-allocated one is called "-1".
    item.set_name(std::to_string(itemIndex));
}

void DataConsumerCollectionCustomBase::UpdateItemDataConsumers(
    engine::GameObject& item, const std::string& collectionItemKeyPathPrefix) {
    // Moving an item to another entry is a detach and a new attach, not a surprise re-attach.
    if (!IsBoundTo(item, collectionItemKeyPathPrefix)) {
        // Runs while the old key path is still recorded; overwriting the record first would make
        // the test above see the new entry and skip the detach.
        DetachItemConsumers(item);
    }
    _boundKeyPaths[&item] = collectionItemKeyPathPrefix;
    const binding::DataSourceMap* sources = DataSources();
    // Attach needs a map to refer to, so an empty one is passed when there are no data sources.
    const binding::DataSourceMap none;
    // A shown item's hidden parts too, as DetachItemConsumers detaches them: a reused item's hidden caption
    // is bound again. An item kept off outside the page stays with nothing attached.
    for (binding::DataConsumer* consumer :
         item.get_components_in_children<binding::DataConsumer>(item.active_self())) {
        consumer->Attach(sources != nullptr ? *sources : none, DataController(), collectionItemKeyPathPrefix);
    }
}

bool DataConsumerCollectionCustomBase::IsBoundTo(const engine::GameObject& item,
                                                 const std::string& itemKeyPath) const {
    // The lookup goes by the object's address, and an item without a record matches no key path,
    // not even an empty one.
    const auto found = _boundKeyPaths.find(&item);
    return found != _boundKeyPaths.end() && found->second == itemKeyPath;
}

void DataConsumerCollectionCustomBase::DetachItem(engine::GameObject* item, bool deactivate) {
    if (item == nullptr) {
        engine::Log::error("The collection '" + game_object().name() +
                           "' was asked to detach a missing item.");
        return;
    }
    // The record must go before an item is destroyed. A later object at the same address would
    // otherwise seem bound to the old entry.
    _boundKeyPaths.erase(item);
    InitializeItemInstance(-1, *item);
    DetachItemConsumers(*item);
    if (deactivate) {
        item->set_active(false);
    }
}

void DataConsumerCollectionCustomBase::DetachItemConsumers(engine::GameObject& item) {
    // Every consumer, own and the framework's, hidden ones too: the list attaches an item's consumers and
    // they stay attached while the item is switched off in the pool, so the list detaches them.
    for (binding::DataConsumer* consumer : item.get_components_in_children<binding::DataConsumer>(true)) {
        // Consumers in hidden parts may not have been attached, so those are passed over.
        if (consumer->IsAttached()) {
            consumer->Detach();
        }
    }
}

void DataConsumerCollectionCustomBase::ReturnItemForReuse(int itemIndex, engine::GameObject* item) {
    TEVRIN_ASSERT_MAIN_THREAD();
    if (item == nullptr) {
        return;  // the placer hands back only items it holds
    }
    // The hook runs before the item is moved or detached, so an override still sees it with its
    // entry's attachments.
    ItemRemoved(itemIndex, *item);
    // When the list is inactive or disabled, the item stays under its present parent, and no pool
    // object is created for it.
    if (is_active_and_enabled()) {
        item->set_parent(&GetItemPoolParent(), true);
        item->transform().set_position(_offscreenPosition);
    }
    // First choice: store the item under its index with its consumers still attached, so that
    // scrolling back to the same entry needs no new attach.
    if (_dataObjectPool && !_dataObjectPool->IsFull()) {
        _dataObjectPool->AddPrefetchedItem(itemIndex, *item);
        return;
    }
    // With no room for that, the item is detached and switched off, then offered as an idle one.
    // It is destroyed only if the pool does not take it.
    DetachItem(item, true);
    if (itemPoolSize > 0 && _dataObjectPool && _dataObjectPool->AddIdleItem(*item)) {
        return;
    }
    engine::destroy(*item);
}

// ---- Fetching ahead and the pool -------------------------------------------------------------------

void DataConsumerCollectionCustomBase::PrefetchCollectionItems(
    binding::DataCollectionItemPlacer& /*itemPlacer*/, int indexRangeStart, int indexRangeCount) {
    // A full set of prefetched items starts no routine at all.
    if (predictivelyPrefetchItems && _dataObjectPool &&
        _dataObjectPool->GetPrefetchedCount() < _dataObjectPool->GetMaxSize()) {
        start_coroutine(FetchItems(indexRangeStart, indexRangeCount));
    }
}

engine::Routine DataConsumerCollectionCustomBase::FetchItems(int indexRangeStart, int indexRangeCount) {
    // The sum is formed in 64 bits: a start of 2147483000 and a count of 1000 give 2147484000,
    // which is beyond a 32-bit int.
    const long long end = static_cast<long long>(indexRangeStart) + indexRangeCount;
    for (int index = indexRangeStart;; ++index) {
        // Indexes already prefetched are skipped without spending a frame. For start 10 and count
        // 5 with 10 and 11 present, the first pass fetches 12, the next two 13 and 14, and the
        // routine ends at 15.
        while (index < end && _dataObjectPool && _dataObjectPool->IsPrefetched(index)) {
            ++index;
        }
        // Tested again on each pass, because returned items can fill the pool while the routine
        // waits for the next frame.
        if (index >= end || !_dataObjectPool ||
            _dataObjectPool->GetPrefetchedCount() >= _dataObjectPool->GetMaxSize()) {
            co_return;
        }
        bool isPrefetched = false;
        // Only idle items are reused here: taking another index's prefetched item would undo the fetch
        // before it and leave the pool holding one item ahead at a time.
        const bool reuseIdle = _dataObjectPool->GetIdleCount() > 0;
        engine::GameObject* item = GetItemInstance(index, GetItemPoolParent(), reuseIdle, isPrefetched);
        if (item != nullptr && !isPrefetched) {
            // The list may be detached between two frames, which clears the source, so it is
            // tested for each item.
            const std::string keyPath =
                _collectionDataSource
                    ? _collectionDataSource->GetNthCollectionKeyPathAt(collectionKeyPath, index)
                    : std::string();
            // Parking has to follow GetItemInstance, which has just reset the item's position.
            item->transform().set_position(_offscreenPosition);
            UpdateItemDataConsumers(*item, keyPath);
            // Stored only after attaching, so that a request for this index gets an item with its
            // key path already recorded.
            _dataObjectPool->AddPrefetchedItem(index, *item);
        }
        co_await engine::NextFrame{};
    }
}

void DataConsumerCollectionCustomBase::PreAllocateObjectPool() {
    engine::GameObject& parent = GetItemPoolParent();
    // Only the free room is filled: items kept from an earlier attach count towards the maximum.
    while (_dataObjectPool && !_dataObjectPool->IsFull()) {
        bool isPrefetched = false;
        // The pool is bypassed here. Taking an idle item from it and putting it back would never
        // bring the pool closer to full.
        engine::GameObject* item = GetItemInstance(-1, parent, false, isPrefetched);
        if (item != nullptr && _dataObjectPool->AddIdleItem(*item)) {
            continue;
        }
        // Stopping here also ends the loop when no item can be made, for example without a
        // template; trying again would never end.
        engine::Log::warning("The item pool of the collection '" + game_object().name() +
                             "' was unexpectedly full while it was being filled.");
        if (item != nullptr) {
            engine::destroy(*item);
        }
        return;
    }
}

void DataConsumerCollectionCustomBase::ReturnAllPrefetchedObjectsInPool() {
    if (_dataObjectPool) {
        // The callback detaches each prefetched item and switches it off, so an item that becomes
        // idle carries nothing over from its old entry.
        _dataObjectPool->ReturnAllPrefetchedItems(
            [this](int /*index*/, engine::GameObject& item) { DetachItem(&item, true); });
    }
}

void DataConsumerCollectionCustomBase::DetachAndDestroyAllItemsInPool() {
    while (_dataObjectPool && !_dataObjectPool->IsEmpty()) {
        engine::GameObject* item = _dataObjectPool->TakeAnyItem();
        // Ends the loop if the pool hands out nothing although it does not report itself empty.
        if (item == nullptr) {
            return;
        }
        // Detaching comes first so that the consumers let go of their source, and the item's key
        // path record is erased, while the object still exists.
        DetachItem(item, true);
        engine::destroy(*item);
    }
}

// ---- Parents ---------------------------------------------------------------------------------------

engine::GameObject& DataConsumerCollectionCustomBase::GetItemCollectionParent() {
    return collectionParent ? *collectionParent : game_object();
}

engine::GameObject& DataConsumerCollectionCustomBase::GetItemPoolParent() {
    if (!itemPoolParent) {
        engine::GameObject& pool = game_object().player().create_object(game_object().name() + " Item Pool");
        // The pool object is made a sibling of the collection parent, not a child, so parked items
        // do not mix with the placed ones. For a list named "List" it is called "List Item Pool".
        pool.set_parent(GetItemCollectionParent().parent(), true);
        itemPoolParent = &pool;
    }
    return itemPoolParent ? *itemPoolParent : game_object();
}

}  // namespace tevrin
