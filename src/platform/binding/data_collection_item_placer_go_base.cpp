/*
 * Holds the items of one page in placed_, keyed by collection index, and refills that page through
 * the collection consumer. A page change or a collection notification leads to
 * RequestVisibleItems, which asks for the gaps; the consumer answers with StartPlacement,
 * PlaceItem and EndPlacement. Items go back through remove, which runs the derived class's hook
 * before the consumer gets the item. The consumer must be set and Attach called before a refill
 * does anything.
 */
#include "platform/binding/data_collection_item_placer_go_base.h"

#include <algorithm>

#include "platform/engine/main_thread.h"

namespace binding {

void DataCollectionItemPlacerGOBase::SetCollectionConsumer(DataCollectionConsumer* collectionConsumer) {
    collection_consumer_ = collectionConsumer;
}

void DataCollectionItemPlacerGOBase::Attach() {
    TEVRIN_ASSERT_MAIN_THREAD();
    // Attaching requests nothing by itself; the page fills at the next collection notification,
    // page change or direct RequestVisibleItems call.
    attached_ = true;
}

void DataCollectionItemPlacerGOBase::Detach() {
    TEVRIN_ASSERT_MAIN_THREAD();
    attached_ = false;
    // The first entry is looked up afresh each round because remove erases it and then calls out
    // to code that may change the map. The visible page number survives a detach and is fitted to
    // the count at the next refill.
    while (!placed_.empty()) {
        const auto first = placed_.begin();
        remove(first->first, first->second.visible);
    }
    item_count_ = 0;
    placement_depth_ = 0;
}

int DataCollectionItemPlacerGOBase::page_size() {
    // An override may return zero or less; at least one keeps the divisions in GetPageCount and
    // ShowItem valid.
    return std::max(GetItemCountPerPage(), 1);
}

int DataCollectionItemPlacerGOBase::GetPageCount() {
    const int size = page_size();
    // Rounds up: 25 items at 10 a page give (25 + 9) / 10 = 3 pages, and no items give 0.
    return (item_count_ + size - 1) / size;
}

DataCollectionItemPlacerGOBase::IndexRange DataCollectionItemPlacerGOBase::GetVisibleRange() {
    const int size = page_size();
    // Computed in 64 bits, since page times size can exceed an int. With 25 items at 10 a page,
    // page 2 starts at 20 and ends at min(30, 25), so its count is 5.
    const long long start = static_cast<long long>(visible_page_) * size;
    const long long end = std::min<long long>(start + size, item_count_);
    if (end <= start) {
        return {static_cast<int>(std::min<long long>(start, item_count_)), 0};
    }
    return {static_cast<int>(start), static_cast<int>(end - start)};
}

bool DataCollectionItemPlacerGOBase::in_visible_range(int itemIndex) {
    const IndexRange range = GetVisibleRange();
    return itemIndex >= range.start && itemIndex < range.start + range.count;
}

void DataCollectionItemPlacerGOBase::SetVisiblePage(int page) {
    TEVRIN_ASSERT_MAIN_THREAD();
    // An empty collection has no pages, and the inner max keeps the upper bound from falling to
    // -1, below the lower one. The count is the one last taken, so before the first refill any
    // page becomes 0.
    const int clamped = std::clamp(page, 0, std::max(GetPageCount() - 1, 0));
    if (clamped == visible_page_) {
        return;
    }
    visible_page_ = clamped;
    if (attached_) {
        RequestVisibleItems();
    }
}

void DataCollectionItemPlacerGOBase::ShowItem(int itemIndex) {
    // At 10 a page, index 23 shows page 2; a negative index shows page 0.
    SetVisiblePage(std::max(itemIndex, 0) / page_size());
}

engine::GameObject* DataCollectionItemPlacerGOBase::GetPlacedItem(int itemIndex) const {
    const auto found = placed_.find(itemIndex);
    return found == placed_.end() ? nullptr : found->second.item.get();
}

std::vector<int> DataCollectionItemPlacerGOBase::GetPlacedIndices() const {
    std::vector<int> out;
    for (const auto& [index, placed] : placed_) {
        if (placed.item) {
            out.push_back(index);
        }
    }
    return out;
}

void DataCollectionItemPlacerGOBase::remove(int itemIndex, bool isVisible) {
    const auto found = placed_.find(itemIndex);
    if (found == placed_.end()) {
        return;
    }
    // The entry leaves the map before the hook and the consumer are called, so either may place a
    // new item at this index without it being erased afterwards.
    const Placed placed = std::move(found->second);
    placed_.erase(found);
    engine::GameObject* item = placed.item.get();
    if (item == nullptr) {
        return;  // destroyed while placed: nothing to hand back
    }
    ProcessRemovedItem(placed.request, itemIndex, placed.key_path, item, isVisible);
    // Read after the hook, which may have changed the consumer.
    if (DataCollectionConsumer* consumer = collection_consumer_.get()) {
        consumer->ReturnItemForReuse(itemIndex, item);
    }
}

void DataCollectionItemPlacerGOBase::StartPlacement() {
    TEVRIN_ASSERT_MAIN_THREAD();
    ++placement_depth_;
}

void DataCollectionItemPlacerGOBase::PlaceItem(ItemRequestRef requestRef, int itemIndex,
                                               const std::string& itemKeyPath, engine::GameObject* item) {
    TEVRIN_ASSERT_MAIN_THREAD();
    if (item == nullptr) {
        return;
    }
    if (const auto held = placed_.find(itemIndex); held != placed_.end() && held->second.item.get() != item) {
        remove(itemIndex, held->second.visible);  // another item for that index: the old one goes back
    }
    // An item placed again under another index is held under the new one only.
    std::erase_if(placed_,
                  [&](const auto& held) { return held.first != itemIndex && held.second.item == item; });
    // Judged against the count and page as they stand now, so an item that arrives late, after the
    // page has moved on, is not visible.
    const bool visible = attached_ && in_visible_range(itemIndex);
    placed_[itemIndex] = Placed{requestRef, itemKeyPath, engine::Ref<engine::GameObject>(item), visible,
                                placement_depth_ == 0};
    ProcessReceivedItem(requestRef, itemIndex, itemKeyPath, item, visible);
    // Outside a placement nothing would come later to collect the item, so it goes back now;
    // inside one, EndPlacement does it.
    if (!visible && placement_depth_ == 0) {
        remove(itemIndex, false);
    }
}

void DataCollectionItemPlacerGOBase::EndPlacement() {
    TEVRIN_ASSERT_MAIN_THREAD();
    // Placements nest and only the outermost end goes on. An end without a start is ignored, which
    // also covers a Detach in the middle of a placement, since that resets the depth to 0.
    if (placement_depth_ == 0 || --placement_depth_ > 0) {
        return;
    }
    // Indices are collected first because remove erases from the map being walked; the other bulk
    // removals do the same.
    std::vector<int> outside;
    for (auto& [index, placed] : placed_) {
        placed.removable = true;
        if (!placed.visible) {
            outside.push_back(index);
        }
    }
    for (const int index : outside) {
        remove(index, false);
    }
}

void DataCollectionItemPlacerGOBase::PurgeAllItems() {
    TEVRIN_ASSERT_MAIN_THREAD();
    std::vector<int> purged;
    for (const auto& [index, placed] : placed_) {
        if (placed.visible && placed.removable) {
            purged.push_back(index);
        }
    }
    for (const int index : purged) {
        remove(index, true);
    }
}

void DataCollectionItemPlacerGOBase::NotifyCollectionDataChanged(DataChangeType dataChangeType,
                                                                 const std::string& /*localKeyPath*/,
                                                                 const Value& /*value*/) {
    TEVRIN_ASSERT_MAIN_THREAD();
    if (!attached_) {
        return;
    }
    // A refill skips indices that are already held, so items that may be out of date must be
    // purged first or they would stay in place.
    if (dataChangeType != DataChangeType::CollectionItemAdded) {
        PurgeAllItems();
    }
    RequestVisibleItems();
}

void DataCollectionItemPlacerGOBase::hand_back_outside_page() {
    std::vector<int> outside;
    for (auto& [index, placed] : placed_) {
        if (!in_visible_range(index)) {
            // An item still inside an open placement cannot go yet; marking it not visible makes
            // EndPlacement hand it back.
            placed.visible = false;
            if (placed.removable) {
                outside.push_back(index);
            }
        }
    }
    for (const int index : outside) {
        remove(index, false);
    }
}

void DataCollectionItemPlacerGOBase::RequestVisibleItems() {
    TEVRIN_ASSERT_MAIN_THREAD();
    DataCollectionConsumer* consumer = collection_consumer_.get();
    if (!attached_ || consumer == nullptr) {
        return;
    }
    // The count comes first because the page and its range depend on it. If 25 items at 10 a page
    // shrink to 15 while page 2 is shown, the page becomes 1 and its range 10 to 14.
    item_count_ = std::max(consumer->GetCollectionItemCount(), 0);
    visible_page_ = std::clamp(visible_page_, 0, std::max(GetPageCount() - 1, 0));
    hand_back_outside_page();

    const IndexRange range = GetVisibleRange();
    const int end = range.start + range.count;
    // Asks once per unbroken gap: a page of 0 to 9 that holds 3 and 4 leads to requests for 3
    // items from 0 and 5 items from 5. Pending requests are not recorded, so a second refill
    // before delivery asks for the same gap again.
    for (int index = range.start; index < end;) {
        if (placed_.contains(index)) {
            ++index;
            continue;
        }
        int run_end = index + 1;
        while (run_end < end && !placed_.contains(run_end)) {
            ++run_end;
        }
        // Placing may change what is held, so the page is looked at again from the end of the run.
        consumer->RequestCollectionItems(*this, index, run_end - index, ++next_request_);
        // The request may have detached this placer or swapped its consumer; the range then no
        // longer applies, so the refill stops.
        if (collection_consumer_.get() != consumer || !attached_) {
            return;
        }
        index = run_end;
    }
    // With page 1 of 25 items at 10 a page, this covers 20 to 24 and the next call 0 to 9.
    prefetch(end, std::min(end + page_size(), item_count_));
    prefetch(std::max(range.start - page_size(), 0), range.start);
}

void DataCollectionItemPlacerGOBase::prefetch(int start, int end) {
    // The range is empty beyond the first or last page, and then nothing is asked for.
    if (end > start) {
        if (DataCollectionConsumer* consumer = collection_consumer_.get()) {
            consumer->PrefetchCollectionItems(*this, start, end - start);
        }
    }
}

}  // namespace binding
