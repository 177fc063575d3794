/*
 * Keeps list items for reuse in an idle queue and a list of prefetched items, with a map from item
 * index to list node for direct lookup. The map and the list must change together, since the map
 * holds iterators into the list. Counts and takes first drop items destroyed elsewhere, so they
 * deal with live items only. An item taken out is no longer tracked until it is added again.
 */
#include "platform/binding/data_object_pool.h"

#include <algorithm>

#include "platform/engine/main_thread.h"
#include "platform/engine/player.h"

namespace binding {

namespace {

void destroy(engine::GameObject& item) {
    item.player().destroy(item);
}

}  // namespace

// A negative size counts as 0.
DataObjectPool::DataObjectPool(int poolSize) : max_size_(std::max(poolSize, 0)) {}

// Const because the queries need it too; the containers are mutable for this reason.
void DataObjectPool::prune() const {
    std::erase_if(idle_, [](const auto& item) { return !item; });
    for (auto at = prefetched_.begin(); at != prefetched_.end();) {
        if (at->second) {
            ++at;
        } else {
            // The index goes first, as its key is read from the node that the next line frees.
            by_index_.erase(at->first);
            at = prefetched_.erase(at);
        }
    }
}

bool DataObjectPool::IsEmpty() const {
    prune();
    return idle_.empty() && prefetched_.empty();
}

bool DataObjectPool::IsFull() const {
    prune();
    // With a maximum of 0 the pool is empty and full at once.
    return static_cast<int>(idle_.size() + prefetched_.size()) >= max_size_;
}

int DataObjectPool::GetIdleCount() const {
    prune();
    return static_cast<int>(idle_.size());
}

int DataObjectPool::GetPrefetchedCount() const {
    prune();
    return static_cast<int>(prefetched_.size());
}

bool DataObjectPool::IsPrefetched(int itemIndex) const {
    prune();
    return by_index_.contains(itemIndex);
}

void DataObjectPool::SetMaxSize(int poolSize) {
    TEVRIN_ASSERT_MAIN_THREAD();
    max_size_ = std::max(poolSize, 0);
    let_go_until_within(max_size_);
}

void DataObjectPool::let_go_until_within(int size) {
    prune();
    // Each round removes one item from the pool before destroying it, so the loop ends and the
    // pool never holds the item being destroyed.
    while (static_cast<int>(idle_.size() + prefetched_.size()) > size) {
        if (engine::GameObject* item = take_oldest()) {
            destroy(*item);
        }
    }
}

void DataObjectPool::erase_prefetched(Prefetched::iterator at) {
    by_index_.erase(at->first);
    prefetched_.erase(at);
}

// Expects a pruned pool; otherwise the front could be a destroyed item and the result null
// although others remain.
engine::GameObject* DataObjectPool::take_oldest() {
    if (!idle_.empty()) {
        engine::GameObject* item = idle_.front().get();
        idle_.pop_front();
        return item;
    }
    if (!prefetched_.empty()) {
        engine::GameObject* item = prefetched_.front().second.get();
        erase_prefetched(prefetched_.begin());
        return item;
    }
    return nullptr;
}

engine::GameObject* DataObjectPool::TakePrefetchedItem(int itemIndex, bool& wasPrefetched) {
    TEVRIN_ASSERT_MAIN_THREAD();
    prune();
    // Stays false also when the fallback yields an item prefetched for another index, since its
    // content was made for that index.
    wasPrefetched = false;
    if (auto found = by_index_.find(itemIndex); found != by_index_.end()) {
        engine::GameObject* item = found->second->second.get();
        erase_prefetched(found->second);
        wasPrefetched = true;
        return item;
    }
    return take_oldest();
}

engine::GameObject* DataObjectPool::TakeAnyItem() {
    TEVRIN_ASSERT_MAIN_THREAD();
    prune();
    return take_oldest();
}

bool DataObjectPool::forget(const engine::GameObject& item) {
    if (auto at = std::find(idle_.begin(), idle_.end(), &item); at != idle_.end()) {
        idle_.erase(at);
        return true;
    }
    for (auto at = prefetched_.begin(); at != prefetched_.end(); ++at) {
        if (at->second.get() == &item) {
            erase_prefetched(at);
            return true;
        }
    }
    return false;
}

bool DataObjectPool::AddIdleItem(engine::GameObject& item) {
    TEVRIN_ASSERT_MAIN_THREAD();
    prune();
    // Forgetting first also frees the item's own slot: a full pool of 3 drops to 2 and can take
    // the same item back.
    forget(item);  // an item held already moves to the back of the idle items
    if (IsFull()) {
        return false;
    }
    idle_.emplace_back(&item);
    return true;
}

void DataObjectPool::AddPrefetchedItem(int itemIndex, engine::GameObject& item) {
    TEVRIN_ASSERT_MAIN_THREAD();
    prune();
    forget(item);
    if (auto found = by_index_.find(itemIndex); found != by_index_.end()) {
        // The handle is copied because erasing the node destroys the one stored there. The
        // displaced item joins the back of the idle queue, so older idle items are let go before
        // it.
        engine::Ref<engine::GameObject> before = found->second->second;
        erase_prefetched(found->second);
        idle_.push_back(before);
    }
    // Makes room for one: with a maximum of 3 and 3 items held, one goes and the new item brings
    // the total back to 3.
    let_go_until_within(std::max(0, max_size_ - 1));
    if (max_size_ == 0) {
        destroy(item);  // a pool of no items keeps none
        return;
    }
    prefetched_.emplace_back(itemIndex, engine::Ref<engine::GameObject>(&item));
    by_index_[itemIndex] = std::prev(prefetched_.end());
}

void DataObjectPool::ReturnAllPrefetchedItems(const std::function<void(int, engine::GameObject&)>& onEach) {
    TEVRIN_ASSERT_MAIN_THREAD();
    prune();
    Prefetched all;
    // The loop runs over its own list, so `onEach` may call the pool without disturbing it. The
    // index must be cleared with the swap, as its iterators now point into `all`.
    all.swap(prefetched_);
    by_index_.clear();
    for (auto& [index, item] : all) {
        if (engine::GameObject* object = item.get()) {
            if (onEach) {
                onEach(index, *object);
            }
            // Items only change places here, so the swap and these pushes need no check against
            // the maximum.
            idle_.push_back(item);
        }
    }
}

}  // namespace binding
