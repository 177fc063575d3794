/*
 * Checks which store entries the history and bookmarks lists place, how they number them and what
 * they hand to the controller. A test adds entries, builds a list over the store and reads back
 * the placed indices, item names and key path prefixes. Building another list makes it the
 * fixture's current one, so anything needed from an earlier list has to be saved first. Changes to
 * the store make existing lists request their items again, which is how renumbering and the
 * repeated handover are tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/data_binding/list_test_support.h"
#include "frontend/lists/data_consumer_bookmarks_collection.h"
#include "frontend/lists/data_consumer_history_collection.h"

namespace {

using list_test::ListFixture;
using list_test::ListOptions;
using ::testing::ElementsAre;
using tevrin::DataConsumerBookmarksCollection;
using tevrin::DataConsumerHistoryCollection;

class HistoryCollectionsTest : public ListFixture {
  protected:
    // The entries the placed items stand for, in index order.
    std::vector<std::string> placed_prefixes() const {
        // A prefix is the entry's ID as text, so the result shows which entry stands at which
        // index independently of the item names.
        std::vector<std::string> prefixes;
        for (const int index : placer->GetPlacedIndices()) {
            prefixes.push_back(consumer_of(item(index)).ResolvedKeyPathPrefix());
        }
        return prefixes;
    }
};

TEST_F(HistoryCollectionsTest, EachListPlacesOnlyTheEntriesWithItsFlag) {
    add_entries(3);
    // Entry 4 lacks only the bookmark flag and entry 5 only the history flag, so each list has to
    // leave out a different one; a list testing the wrong flag would show the other's entries.
    auto unmarked = test_support::saved_entry(4, "10.0.0.4", 9000, 10, "Unmarked");
    unmarked->IsBookmarked = false;  // in the history, not among the bookmarks
    store->AddEntry(unmarked);
    auto untracked = test_support::saved_entry(5, "10.0.0.5", 9000, 20, "Untracked");
    untracked->IsTrackedInHistory = false;
    store->AddEntry(untracked);

    make_list<DataConsumerBookmarksCollection>(ListOptions{.keyPath = "bookmarks"});
    // Names count positions and prefixes name entries: the item called "3" stands for entry 5,
    // since entry 4 takes no number.
    EXPECT_THAT(item_names(), ElementsAre("0", "1", "2", "3"));
    EXPECT_THAT(placed_prefixes(), ElementsAre("1", "2", "3", "5"));
    make_list<DataConsumerHistoryCollection>(ListOptions{},
                                             &create("History Content", &store->game_object()));
    EXPECT_THAT(placed_prefixes(), ElementsAre("1", "2", "3", "4"));
}

TEST_F(HistoryCollectionsTest, PlacedItemsAreNumberedWithoutGapsForUnflaggedEntries) {
    add_entries(4);
    make_list<DataConsumerHistoryCollection>();
    ASSERT_THAT(placed_prefixes(), ElementsAre("1", "2", "3", "4"));

    // The list's order still holds entry 2 while its flag is already cleared.
    (*store->servers().get(2))->IsTrackedInHistory = false;
    // Announces a change of the whole history collection, which makes the list go through its
    // order again and meet entry 2 with its flag cleared.
    store->NotifyDataChanged("history", binding::Value(), binding::DataChangeType::DatumModified, false);

    // Entry 3 moves from index 2 to index 1 and entry 4 from 3 to 2. The item named "1" therefore
    // has to show L3 and not the skipped entry's label.
    EXPECT_THAT(placed_prefixes(), ElementsAre("1", "3", "4"));
    EXPECT_THAT(placer->GetPlacedIndices(), ElementsAre(0, 1, 2));
    EXPECT_EQ(item(1).name(), "1");
    EXPECT_EQ(consumer_of(item(1)).label, "L3");
}

TEST_F(HistoryCollectionsTest, EveryRequestHandsTheControllerItsListObject) {
    add_entries(2);
    auto& bookmarksContent = create("Bookmarks Content", &store->game_object());
    auto& bookmarksScroll = bookmarksContent.add_component<ui::ScrollView>();

    make_list<DataConsumerHistoryCollection>();
    // The next make_list points list and placer at the bookmarks list, so the history list's are
    // kept here.
    engine::GameObject* historyList = list;
    auto* historyPlacer = placer;
    make_list<DataConsumerBookmarksCollection>(ListOptions{.keyPath = "bookmarks"}, &bookmarksContent);
    EXPECT_EQ(controller->HistoryContent.get(), contentRect);
    EXPECT_EQ(controller->BookmarksScrollRect.get(), &bookmarksScroll);
    EXPECT_NE(historyList, list);

    // Both references are cleared so that only a new request can fill them again; the values from
    // building the lists would otherwise hide a missing handover.
    controller->HistoryContent = nullptr;
    controller->BookmarksScrollRect = nullptr;
    add_entries(1, 3);  // both lists are requested again
    EXPECT_EQ(controller->HistoryContent.get(), contentRect);
    EXPECT_EQ(controller->BookmarksScrollRect.get(), &bookmarksScroll);
    // The history list placed the third entry as well, so it was really requested again.
    EXPECT_THAT(historyPlacer->GetPlacedIndices(), ElementsAre(0, 1, 2));
}

TEST_F(HistoryCollectionsTest, ABookmarksListWhoseParentHasNoScrollViewHandsOverNone) {
    add_entries(1);
    auto& bare = create("Bare", &store->game_object());
    // Starts from a real scroll view, so finding null afterwards shows that the list wrote null
    // and did not merely leave the reference alone.
    controller->BookmarksScrollRect = scrollView;
    make_list<DataConsumerBookmarksCollection>(ListOptions{.keyPath = "bookmarks"}, &bare);
    EXPECT_EQ(controller->BookmarksScrollRect.get(), nullptr);
}

// Moves every item it receives, as a layout would.
class MovingPlacer : public tevrin::DataCollectionCustomItemPlacer {
  protected:
    // Lets the base class place the item first and moves it afterwards, so the offset is the
    // placer's last word. Item 2 goes to (5, -80, 1), and even item 0 leaves zero, through x and
    // z.
    void ProcessReceivedItem(binding::ItemRequestRef requestRef, int itemIndex,
                             const std::string& itemKeyPath, engine::GameObject* item,
                             bool isVisible) override {
        DataCollectionCustomItemPlacer::ProcessReceivedItem(requestRef, itemIndex, itemKeyPath, item,
                                                            isVisible);
        item->transform().set_local_position(
            engine::Vector3(5.0f, -40.0f * static_cast<float>(itemIndex), 1.0f));
    }
};

TEST_F(HistoryCollectionsTest, PlacedItemsStayAtLocalPositionZeroWhateverThePlacerDid) {
    add_entries(3);
    // The object is created inactive and activated only after the source type, key path and
    // template are set, so the collection starts with its full configuration.
    auto& object = create("Moved", content, false);
    auto& moving = object.add_component<MovingPlacer>();
    auto& collection = object.add_component<DataConsumerHistoryCollection>();
    collection.dataSourceTypes = {tevrin::DataSourceHistory::kDataSourceType};
    collection.collectionKeyPath = "history";
    collection.itemTemplate = list_test::item_template();
    object.set_active(true);
    step();
    ASSERT_THAT(moving.GetPlacedIndices(), ElementsAre(0, 1, 2));
    for (const int index : moving.GetPlacedIndices()) {
        // The collection puts the item back to zero after the placer has handled it; doing so
        // before would leave the offsets from MovingPlacer in place.
        EXPECT_EQ(moving.GetPlacedItem(index)->transform().local_position(), engine::Vector3(0.0f)) << index;
    }
}

}  // namespace
