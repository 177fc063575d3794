// The item-placer base with a small placer that switches items on and off, fed by a small collection
// consumer that makes one object per requested index and records what comes back.
#include "platform/binding/data_collection_item_placer_go_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/player_fixture.h"

namespace {

using binding::DataChangeType;
using binding::DataCollectionItemPlacer;
using binding::ItemRequestRef;
using binding::Value;
using Events = std::vector<std::string>;

class TestPlacer : public binding::DataCollectionItemPlacerGOBase {
  public:
    int per_page = 10;
    Events events;
    using DataCollectionItemPlacerGOBase::PurgeAllItems;

  protected:
    int GetItemCountPerPage() override { return per_page; }
    void ProcessReceivedItem(ItemRequestRef, int itemIndex, const std::string& itemKeyPath,
                             engine::GameObject* item, bool isVisible) override {
        events.push_back("received " + std::to_string(itemIndex) + " " + itemKeyPath +
                         (isVisible ? " visible" : " hidden"));
        if (isVisible) {
            item->set_active(true);
        }
    }
    void ProcessRemovedItem(ItemRequestRef, int itemIndex, const std::string&, engine::GameObject* item,
                            bool isVisible) override {
        events.push_back("removed " + std::to_string(itemIndex) + (isVisible ? " visible" : " hidden"));
        item->set_active(false);
    }
};

class TestCollection : public engine::MonoBehaviour, public binding::DataCollectionConsumer {
  public:
    int count = 0;
    Events requests;                 // "start+count"
    Events prefetches;               // "start+count"
    Events returned;                 // "index:item name"
    std::vector<int> extra_indices;  // also placed with every request

    void RequestCollectionItems(DataCollectionItemPlacer& placer, int start, int rangeCount,
                                ItemRequestRef requestRef) override {
        requests.push_back(std::to_string(start) + "+" + std::to_string(rangeCount));
        placer.StartPlacement();
        for (int index = start; index < start + rangeCount; ++index) {
            place(placer, requestRef, index);
        }
        for (const int index : extra_indices) {
            place(placer, requestRef, index);
        }
        placer.EndPlacement();
    }
    void PrefetchCollectionItems(DataCollectionItemPlacer&, int start, int rangeCount) override {
        prefetches.push_back(std::to_string(start) + "+" + std::to_string(rangeCount));
    }
    int GetCollectionItemCount() override { return count; }
    void ReturnItemForReuse(int itemIndex, engine::GameObject* item) override {
        returned.push_back(std::to_string(itemIndex) + ":" + item->name());
    }

  private:
    void place(DataCollectionItemPlacer& placer, ItemRequestRef requestRef, int index) {
        auto& item = game_object().player().create_object("item" + std::to_string(index), nullptr, false);
        placer.PlaceItem(requestRef, index, "entry" + std::to_string(index), &item);
    }
};

class DataCollectionItemPlacerTest : public test_support::PlayerFixture {
  protected:
    DataCollectionItemPlacerTest()
        : object(create("List")),
          placer(object.add_component<TestPlacer>()),
          collection(object.add_component<TestCollection>()) {
        placer.SetCollectionConsumer(&collection);
    }
    void attach_with(int count) {
        collection.count = count;
        placer.Attach();
        placer.NotifyCollectionDataChanged(DataChangeType::DatumAdded, "history", Value());
    }
    void clear() {
        placer.events.clear();
        collection.requests.clear();
        collection.prefetches.clear();
        collection.returned.clear();
    }
    std::vector<int> switched_on() {
        std::vector<int> out;
        for (const int index : placer.GetPlacedIndices()) {
            if (placer.GetPlacedItem(index)->active_self()) {
                out.push_back(index);
            }
        }
        return out;
    }
    static std::vector<int> indices(int from, int to) {
        std::vector<int> out;
        for (int i = from; i < to; ++i) {
            out.push_back(i);
        }
        return out;
    }

    engine::GameObject& object;
    TestPlacer& placer;
    TestCollection& collection;
};

TEST_F(DataCollectionItemPlacerTest, AttachedPlacerRequestsItsVisiblePageAndPrefetchesTheNext) {
    placer.NotifyCollectionDataChanged(DataChangeType::DatumAdded, "history", Value());
    EXPECT_TRUE(collection.requests.empty());  // not attached: nothing

    attach_with(25);
    EXPECT_EQ(placer.GetItemCount(), 25);
    EXPECT_EQ(placer.GetPageCount(), 3);
    EXPECT_EQ(placer.GetVisibleRange(), (TestPlacer::IndexRange{0, 10}));
    EXPECT_EQ(collection.requests, (Events{"0+10"}));
    EXPECT_EQ(collection.prefetches, (Events{"10+10"}));
    EXPECT_EQ(placer.events.front(), "received 0 entry0 visible");
    EXPECT_EQ(switched_on(), indices(0, 10));
    EXPECT_TRUE(collection.returned.empty());
    EXPECT_FALSE(placer.IsInPlacement());
}

TEST_F(DataCollectionItemPlacerTest, ChangesOtherThanANewEntryPurgeThePageAndRequestItAgain) {
    const struct {
        DataChangeType kind;
        int new_count;
        Events requests;
        int purged;
    } cases[] = {
        {DataChangeType::CollectionReset, 25, {"0+10"}, 10},
        {DataChangeType::CollectionItemRemoved, 4, {"0+4"}, 10},
        {DataChangeType::DatumModified, 25, {"0+10"}, 10},
        {DataChangeType::DatumRemoved, 0, {}, 10},
        {DataChangeType::CollectionItemAdded, 30, {}, 0},  // the page is full: nothing to ask for
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(binding::to_string(c.kind)));
        attach_with(25);
        clear();
        collection.count = c.new_count;
        placer.NotifyCollectionDataChanged(c.kind, "history", Value());
        EXPECT_EQ(collection.returned.size(), static_cast<std::size_t>(c.purged));
        if (c.purged > 0) {
            EXPECT_EQ(collection.returned.front(), "0:item0");
            EXPECT_EQ(placer.events.front(), "removed 0 visible");
        }
        EXPECT_EQ(collection.requests, c.requests);
        EXPECT_EQ(placer.GetItemCount(), c.new_count);
        EXPECT_EQ(placer.GetPlacedIndices(), indices(0, std::min(c.new_count, 10)));
        placer.Detach();
    }
}

TEST_F(DataCollectionItemPlacerTest, ANewEntryKeepsWhatIsPlacedAndRequestsOnlyWhatThePageLacks) {
    attach_with(4);
    clear();
    collection.count = 7;
    placer.NotifyCollectionDataChanged(DataChangeType::CollectionItemAdded, "history", Value());
    EXPECT_TRUE(collection.returned.empty());
    EXPECT_EQ(collection.requests, (Events{"4+3"}));
    EXPECT_EQ(switched_on(), indices(0, 7));
    EXPECT_TRUE(collection.prefetches.empty());  // one page holds everything
}

TEST_F(DataCollectionItemPlacerTest, AnotherPageHandsBackWhatLeftItAndRequestsWhatItLacks) {
    attach_with(25);
    clear();
    placer.SetVisiblePage(7);  // kept within the pages that exist
    EXPECT_EQ(placer.GetVisiblePage(), 2);
    EXPECT_EQ(collection.returned.size(), 10u);
    EXPECT_EQ(placer.events.front(), "removed 0 hidden");
    EXPECT_EQ(collection.requests, (Events{"20+5"}));
    EXPECT_EQ(collection.prefetches, (Events{"10+10"}));  // no page after the last
    EXPECT_EQ(switched_on(), indices(20, 25));

    clear();
    placer.SetVisiblePage(2);
    EXPECT_TRUE(collection.requests.empty());

    // The collection shrinks below the page: the page follows it.
    collection.count = 12;
    placer.NotifyCollectionDataChanged(DataChangeType::CollectionItemRemoved, "history", Value());
    EXPECT_EQ(placer.GetVisiblePage(), 1);
    EXPECT_EQ(collection.requests, (Events{"10+2"}));
    EXPECT_EQ(collection.prefetches, (Events{"0+10"}));
}

TEST_F(DataCollectionItemPlacerTest, AnItemReceivedOutsideThePageStaysOffAndGoesBackWhenThePlacementEnds) {
    collection.extra_indices = {15};
    attach_with(25);
    EXPECT_NE(std::find(placer.events.begin(), placer.events.end(), "received 15 entry15 hidden"),
              placer.events.end());
    EXPECT_EQ(collection.returned, (Events{"15:item15"}));
    EXPECT_EQ(placer.events.back(), "removed 15 hidden");
    EXPECT_EQ(placer.GetPlacedIndices(), indices(0, 10));
    EXPECT_EQ(switched_on(), indices(0, 10));
}

TEST_F(DataCollectionItemPlacerTest, APurgeLeavesTheItemsOfAnOpenPlacement) {
    attach_with(3);
    clear();
    placer.StartPlacement();
    auto& late = create("late", nullptr, false);
    placer.PlaceItem(9, 1, "entry1", &late);  // another item for a held index: the old one goes back
    EXPECT_EQ(collection.returned, (Events{"1:item1"}));
    placer.PurgeAllItems();
    EXPECT_EQ(collection.returned, (Events{"1:item1", "0:item0", "2:item2"}));
    EXPECT_EQ(placer.GetPlacedIndices(), (std::vector<int>{1}));
    EXPECT_TRUE(placer.IsInPlacement());
    placer.EndPlacement();
    placer.PlaceItem(10, 2, "entry2", &late);  // the same item under another index: held there only
    EXPECT_EQ(placer.GetPlacedIndices(), (std::vector<int>{2}));
    placer.PurgeAllItems();
    EXPECT_EQ(collection.returned.back(), "2:late");
    EXPECT_EQ(collection.returned.size(), 4u);
    EXPECT_FALSE(late.active_self());
}

TEST_F(DataCollectionItemPlacerTest, DetachHandsBackEveryItemAndSkipsOnesThatAreGone) {
    attach_with(3);
    clear();
    player().destroy_immediate(*placer.GetPlacedItem(1));
    placer.Detach();
    EXPECT_FALSE(placer.IsAttached());
    EXPECT_EQ(collection.returned, (Events{"0:item0", "2:item2"}));
    EXPECT_TRUE(placer.GetPlacedIndices().empty());
    EXPECT_EQ(placer.GetItemCount(), 0);

    clear();
    placer.NotifyCollectionDataChanged(DataChangeType::CollectionReset, "history", Value());
    EXPECT_TRUE(collection.requests.empty());
}

}  // namespace
