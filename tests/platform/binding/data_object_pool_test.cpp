/*
 * Checks a pool of scene objects that holds idle items and items prefetched for an index, both
 * counted against one maximum. Most of the tests are about order: which item is handed out for an
 * index, and which one has to go when the pool is full or shrinks. Idle items go before prefetched
 * ones in both cases, and within a group the one added first goes first. Items are told apart by
 * object name, so the expected lists read as the order in which they left the pool.
 */
#include "platform/binding/data_object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/player_fixture.h"

namespace {

using binding::DataObjectPool;

class DataObjectPoolTest : public test_support::PlayerFixture {
  protected:
    // Creates an inactive object without a parent; its name is what the expected lists compare.
    engine::GameObject& item(const std::string& name) { return create(name, nullptr, false); }
    static std::string name_of(const engine::GameObject* object) {
        return object == nullptr ? "none" : object->name();
    }
    // Takes the prefetched item of each index in turn: "name" when it was that index's, "name?" otherwise.
    static std::vector<std::string> take_each(DataObjectPool& pool, const std::vector<int>& indices) {
        std::vector<std::string> out;
        for (const int index : indices) {
            // Starts as true, so a "?" in the output can only come from the pool having set it to
            // false.
            bool wasPrefetched = true;
            engine::GameObject* taken = pool.TakePrefetchedItem(index, wasPrefetched);
            out.push_back(name_of(taken) + (wasPrefetched ? "" : "?"));
        }
        return out;
    }
};

TEST_F(DataObjectPoolTest, TakingForAnIndexPrefersItsItemThenIdleInArrivalThenLeastRecentlyAdded) {
    // Two idle and three prefetched items fill the five places, so the next idle item is refused.
    DataObjectPool pool(5);
    EXPECT_TRUE(pool.IsEmpty());
    EXPECT_TRUE(pool.AddIdleItem(item("idle1")));
    EXPECT_TRUE(pool.AddIdleItem(item("idle2")));
    pool.AddPrefetchedItem(7, item("p7"));
    pool.AddPrefetchedItem(3, item("p3"));
    pool.AddPrefetchedItem(9, item("p9"));
    EXPECT_TRUE(pool.IsFull());
    EXPECT_FALSE(pool.AddIdleItem(item("refused")));
    EXPECT_EQ(pool.GetIdleCount(), 2);
    EXPECT_EQ(pool.GetPrefetchedCount(), 3);
    EXPECT_TRUE(pool.IsPrefetched(3));
    EXPECT_FALSE(pool.IsPrefetched(4));

    // Index 3 gets its own p3. Index 4 has none and takes idle1, idle2 and then p7, which was
    // added before p9. Index 9 still finds p9, and the last request meets an empty pool, which
    // gives null and a false flag.
    EXPECT_EQ(take_each(pool, {3, 4, 4, 4, 9, 4}),
              (std::vector<std::string>{"p3", "idle1?", "idle2?", "p7?", "p9", "none?"}));
    EXPECT_TRUE(pool.IsEmpty());
    EXPECT_FALSE(pool.IsPrefetched(3));
}

TEST_F(DataObjectPoolTest, AnyItemIsTheOldestIdleElseTheLeastRecentlyAddedPrefetched) {
    DataObjectPool pool(4);
    pool.AddPrefetchedItem(1, item("p1"));
    pool.AddPrefetchedItem(2, item("p2"));
    // Added last but taken first, because idle items go before prefetched ones whatever their age.
    EXPECT_TRUE(pool.AddIdleItem(item("idle")));
    std::vector<std::string> taken;
    while (!pool.IsEmpty()) {
        taken.push_back(name_of(pool.TakeAnyItem()));
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"idle", "p1", "p2"}));
    // An empty pool answers with null, so callers have to check the result.
    EXPECT_EQ(pool.TakeAnyItem(), nullptr);
}

TEST_F(DataObjectPoolTest, AddingForAHeldIndexOrToAFullPoolKeepsTheMaximum) {
    DataObjectPool pool(3);
    auto& old5 = item("old5");
    pool.AddPrefetchedItem(5, old5);
    pool.AddPrefetchedItem(5, item("new5"));  // the item held before becomes idle
    EXPECT_EQ(pool.GetPrefetchedCount(), 1);
    EXPECT_EQ(pool.GetIdleCount(), 1);
    // The pool is now full: old5 idle, new5 at index 5 and p6 at index 6.
    pool.AddPrefetchedItem(6, item("p6"));
    auto& p8 = item("p8");
    pool.AddPrefetchedItem(8, p8);  // full: the oldest idle goes and is destroyed
    EXPECT_TRUE(old5.destroy_pending());
    EXPECT_EQ(pool.GetIdleCount(), 0);
    pool.AddPrefetchedItem(9, item("p9"));  // full, no idle: the least recently added prefetched goes
    // Index 5 was held by new5, which was added before p6 and p8.
    EXPECT_FALSE(pool.IsPrefetched(5));
    EXPECT_EQ(take_each(pool, {6, 8, 9}), (std::vector<std::string>{"p6", "p8", "p9"}));

    // p8 left the pool in take_each above, so it can be added again like a new item.
    pool.AddPrefetchedItem(1, p8);
    pool.AddPrefetchedItem(2, p8);  // an item held already moves to its new index
    // Index 1 lost its entry when p8 moved to index 2; counting p8 twice would use up two places
    // for one object.
    EXPECT_EQ(pool.GetPrefetchedCount(), 1);
    EXPECT_TRUE(pool.IsPrefetched(2));
}

TEST_F(DataObjectPoolTest, ShrinkingLetsGoOfIdleItemsFirstThenTheLeastRecentlyAdded) {
    DataObjectPool pool(50);
    EXPECT_EQ(pool.GetMaxSize(), 50);
    std::vector<engine::GameObject*> items;
    for (const char* name : {"idle1", "idle2"}) {
        items.push_back(&item(name));
        pool.AddIdleItem(*items.back());
    }
    for (int index = 0; index < 4; ++index) {
        items.push_back(&item("p" + std::to_string(index)));
        pool.AddPrefetchedItem(index, *items.back());
    }
    // Six items have to become three: both idle ones go, then p0 as the prefetched item added
    // first. Indices 1 to 3 stay.
    pool.SetMaxSize(3);
    EXPECT_EQ(pool.GetMaxSize(), 3);
    std::vector<std::string> destroyed;
    for (const auto* object : items) {
        // Reading the name is possible here because the destruction is only pending and no frame
        // has been stepped since.
        if (object->destroy_pending()) {
            destroyed.push_back(object->name());
        }
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"idle1", "idle2", "p0"}));
    EXPECT_EQ(pool.GetPrefetchedCount(), 3);
    EXPECT_TRUE(pool.IsFull());

    // A maximum of zero lets go of the three remaining prefetched items too.
    pool.SetMaxSize(0);
    EXPECT_TRUE(pool.IsEmpty());
    EXPECT_FALSE(pool.AddIdleItem(item("never")));
    // A pool of no items keeps none: the item handed to it is destroyed (this used to hang).
    auto& refused = item("refused");
    pool.AddPrefetchedItem(7, refused);
    EXPECT_TRUE(pool.IsEmpty());
    EXPECT_TRUE(refused.destroy_pending());
}

TEST_F(DataObjectPoolTest, ReturningPrefetchedItemsMakesThemIdleInTheOrderTheyWereAdded) {
    DataObjectPool pool(5);
    pool.AddIdleItem(item("idle"));
    pool.AddPrefetchedItem(4, item("p4"));
    pool.AddPrefetchedItem(2, item("p2"));
    std::vector<std::pair<int, std::string>> seen;
    // The callback sees index and object of the prefetched items in the order they were added, 4
    // before 2, not sorted by index. The item that was idle already is not reported.
    pool.ReturnAllPrefetchedItems(
        [&](int index, engine::GameObject& object) { seen.emplace_back(index, object.name()); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{4, "p4"}, {2, "p2"}}));
    EXPECT_EQ(pool.GetPrefetchedCount(), 0);
    EXPECT_EQ(pool.GetIdleCount(), 3);
    // The older idle item comes first, followed by the returned ones. Even p4 is marked "?" for
    // index 4, since returning it cut its tie to that index.
    EXPECT_EQ(take_each(pool, {4, 4, 4}), (std::vector<std::string>{"idle?", "p4?", "p2?"}));
}

TEST_F(DataObjectPoolTest, AnItemDestroyedWhilePooledIsForgotten) {
    DataObjectPool pool(2);
    auto& gone = item("gone");
    pool.AddPrefetchedItem(1, gone);
    pool.AddIdleItem(item("stays"));
    EXPECT_TRUE(pool.IsFull());
    // The item is destroyed without being taken out first. The pool has to notice this by itself,
    // or it would count a dead object and hand it out later.
    player().destroy_immediate(gone);
    EXPECT_FALSE(pool.IsFull());
    EXPECT_FALSE(pool.IsPrefetched(1));
    // Index 1 lost its item, so it falls back to the idle one, and after that nothing is left.
    EXPECT_EQ(take_each(pool, {1, 1}), (std::vector<std::string>{"stays?", "none?"}));
}

}  // namespace
