// The framework's item-placer base: a scene component that pages through a collection, asks its
// collection consumer for the items of the visible page that it does not hold, asks for the pages
// around it ahead of need, and hands back the items that leave the page or are purged.
//
// Rules: the visible page is [page * n, page * n + n) cut at the collection's count, n being
// GetItemCountPerPage(). An item placed for an index outside that range is reported as not visible and
// handed back when its placement ends. Items placed inside a placement that has not ended are not
// removable yet: a purge leaves them. After each refill the next page, then the previous one, is asked
// for ahead of need.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/binding/data_collection.h"
#include "platform/engine/component.h"

namespace binding {

class DataCollectionItemPlacerGOBase : public engine::MonoBehaviour, public DataCollectionItemPlacer {
  public:
    static constexpr int kDefaultItemCountPerPage = 10;

    struct IndexRange {
        int start = 0;
        int count = 0;
        bool operator==(const IndexRange&) const = default;
    };

    void SetCollectionConsumer(DataCollectionConsumer* collectionConsumer) override;
    DataCollectionConsumer* GetCollectionConsumer() const override { return collection_consumer_.get(); }
    void Attach() override;
    // Hands back every item it holds.
    void Detach() override;
    bool IsAttached() const override { return attached_; }

    void StartPlacement() override;
    void PlaceItem(ItemRequestRef requestRef, int itemIndex, const std::string& itemKeyPath,
                   engine::GameObject* item) override;
    void EndPlacement() override;
    // A new entry keeps what is placed and asks for what the page lacks; any other change purges the
    // page first.
    void NotifyCollectionDataChanged(DataChangeType dataChangeType, const std::string& localKeyPath,
                                     const Value& value) override;

    // ---- Paging
    // The collection's entry count as last asked.
    int GetItemCount() const { return item_count_; }
    int GetPageCount();
    int GetVisiblePage() const { return visible_page_; }
    // Kept within the pages that exist; a new page hands back what left it and asks for what it lacks.
    void SetVisiblePage(int page);
    // Shows the page that holds that index.
    void ShowItem(int itemIndex);
    IndexRange GetVisibleRange();
    bool IsInPlacement() const { return placement_depth_ > 0; }

    // The item held for an index (null when none), and every index held, in order.
    engine::GameObject* GetPlacedItem(int itemIndex) const;
    std::vector<int> GetPlacedIndices() const;

  protected:
    virtual int GetItemCountPerPage() { return kDefaultItemCountPerPage; }
    virtual void ProcessReceivedItem(ItemRequestRef /*requestRef*/, int /*itemIndex*/,
                                     const std::string& /*itemKeyPath*/, engine::GameObject* /*item*/,
                                     bool /*isVisible*/) {}
    virtual void ProcessRemovedItem(ItemRequestRef /*requestRef*/, int /*itemIndex*/,
                                    const std::string& /*itemKeyPath*/, engine::GameObject* /*item*/,
                                    bool /*isVisible*/) {}

    // Every visible and removable item goes through ProcessRemovedItem and back to the collection
    // consumer through ReturnItemForReuse.
    void PurgeAllItems();
    // Takes the collection's count, hands back items outside the page, asks for the items the page
    // lacks and for the pages around it.
    void RequestVisibleItems();

  private:
    struct Placed {
        ItemRequestRef request = 0;
        std::string key_path;
        engine::Ref<engine::GameObject> item;
        bool visible = false;
        bool removable = false;
    };

    int page_size();
    bool in_visible_range(int itemIndex);
    // Takes the item of that index out and hands it back; nothing for an item that is gone.
    void remove(int itemIndex, bool isVisible);
    void hand_back_outside_page();
    void prefetch(int start, int end);

    engine::Ref<DataCollectionConsumer> collection_consumer_;
    bool attached_ = false;
    int item_count_ = 0;
    int visible_page_ = 0;
    int placement_depth_ = 0;
    ItemRequestRef next_request_ = 0;
    std::map<int, Placed> placed_;
};

}  // namespace binding
