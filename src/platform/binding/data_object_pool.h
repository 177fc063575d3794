// The framework's object pool of list items: idle items in the order they arrived, and prefetched items
// kept under the index they were made for, least recently added first. Idle and prefetched items
// together stay within the pool's maximum; an item the pool has to let go is destroyed.
#pragma once

#include <deque>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

#include "platform/engine/game_object.h"

namespace binding {

class DataObjectPool {
  public:
    explicit DataObjectPool(int poolSize);

    bool IsEmpty() const;
    // Idle plus prefetched items reach the maximum.
    bool IsFull() const;
    int GetMaxSize() const { return max_size_; }
    // Shrinking lets go of idle items first (oldest first), then of the least recently added prefetched.
    void SetMaxSize(int poolSize);
    int GetIdleCount() const;
    int GetPrefetchedCount() const;
    bool IsPrefetched(int itemIndex) const;

    // The prefetched item of the index, which leaves the pool. When there is none, another item leaves
    // instead: the oldest idle one, else the least recently added prefetched one; `wasPrefetched` says
    // which. Null when the pool is empty.
    engine::GameObject* TakePrefetchedItem(int itemIndex, bool& wasPrefetched);
    // Any item: the oldest idle one, else the least recently added prefetched one; null when empty.
    engine::GameObject* TakeAnyItem();
    // Keeps the item as idle; false (and the item stays the caller's) when the pool is full.
    bool AddIdleItem(engine::GameObject& item);
    // Keeps the item as the newest prefetched one of the index. An item the index held before becomes
    // idle; when the pool is full the oldest idle item (else the least recently added prefetched) goes.
    // A pool whose maximum is 0 lets the item go at once.
    void AddPrefetchedItem(int itemIndex, engine::GameObject& item);
    // Every prefetched item becomes idle, least recently added first; `onEach` sees (index, item) first.
    void ReturnAllPrefetchedItems(const std::function<void(int, engine::GameObject&)>& onEach);

  private:
    using Prefetched = std::list<std::pair<int, engine::Ref<engine::GameObject>>>;

    // Forgets items destroyed while they were held.
    void prune() const;
    // Takes the item out wherever it is held; false when it is not.
    bool forget(const engine::GameObject& item);
    engine::GameObject* take_oldest();
    void erase_prefetched(Prefetched::iterator at);
    void let_go_until_within(int size);

    int max_size_;
    mutable std::deque<engine::Ref<engine::GameObject>> idle_;
    mutable Prefetched prefetched_;
    mutable std::unordered_map<int, Prefetched::iterator> by_index_;
};

}  // namespace binding
