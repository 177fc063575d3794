/*
 * Exercises the collection consumer together with its item placer and its object pool, on a list
 * bound to a history store. Entries added to the store become items: the collection takes or makes
 * one per index, attaches its consumers under that entry's key path and gives it to the placer,
 * which keeps the visible page and returns the rest. Returned items are either prefetched, still
 * tied to their index, or idle, named -1 and free for any index. The tests follow single objects
 * by address to see which are kept, attached again or destroyed.
 */
#include "frontend/data_binding/data_consumer_collection_custom_base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/data_binding/list_test_support.h"

namespace {

using list_test::ListFixture;
using list_test::ListOptions;
using ::testing::ElementsAre;
using tevrin::DataConsumerCollectionCustomBase;

// Logged when an item taken back for its own index turns out to be detached; the count tells how
// many items went through that path.
constexpr const char* kPrematurelyDetached = "Prefetched IDataPoolObject item was prematurely detached!";

class CollectionConsumerTest : public ListFixture {};

TEST_F(CollectionConsumerTest, AttachPlacesTheVisiblePageWithItsConsumersAttachedUnderTheEntries) {
    add_entries(4);
    make_list(ListOptions{.itemPerPage = 3});
    EXPECT_THAT(item_names(), ElementsAre("0", "1", "2"));
    for (int index = 0; index < 3; ++index) {
        engine::GameObject& placed = item(index);
        SCOPED_TRACE(index);
        EXPECT_TRUE(placed.active_self());
        EXPECT_EQ(placed.transform().local_position(), engine::Vector3(0.0f));
        // Indices start at 0 and entry ids at 1, so the item at index 0 has the prefix 1 and the
        // label L1.
        EXPECT_EQ(consumer_of(placed).ResolvedKeyPathPrefix(), std::to_string(index + 1));
        EXPECT_EQ(consumer_of(placed).label, "L" + std::to_string(index + 1));
        EXPECT_TRUE(caption_of(placed).IsAttached());
    }
    EXPECT_EQ(placer->GetItemCount(), 4);
}

TEST_F(CollectionConsumerTest, ACollectionChangeEmptiesAndRequestsThePageAgain) {
    add_entries(3);
    make_list();
    // Addresses are kept to tell a reused object from a new one, since names repeat after the
    // change.
    const std::vector<engine::GameObject*> before{&item(0), &item(1), &item(2)};

    // A newer entry lists first: every index now stands for another entry.
    auto newest = test_support::saved_entry(9, "10.0.0.9", 9000, 2000000, "Newest");
    newest->IsTrackedInHistory = true;
    store->AddEntry(newest);

    // The order is now 9, 1, 2, 3, so index 0 goes from entry 1 to entry 9 and index 3 needs a
    // further item.
    ASSERT_THAT(placer->GetPlacedIndices(), ElementsAre(0, 1, 2, 3));
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(&item(index), before[static_cast<std::size_t>(index)]) << "taken back for its own index";
    }
    const std::vector<std::string> labels{consumer_of(item(0)).label, consumer_of(item(1)).label,
                                          consumer_of(item(2)).label, consumer_of(item(3)).label};
    EXPECT_THAT(labels, ElementsAre("Newest", "L1", "L2", "L3"));
    // Switching the purged items off detached their own consumers.
    EXPECT_EQ(log_.count(kPrematurelyDetached), 3u);
}

TEST_F(CollectionConsumerTest, AnItemKeptAttachedForItsOwnEntryIsPlacedWithoutAttachingAgain) {
    add_entries(2);
    // With automatic attach and detach off, switching an item off leaves its consumers attached,
    // so it can return without a new attach.
    make_list(ListOptions{.autoAttach = false});
    engine::GameObject& first = item(0);
    ASSERT_EQ(consumer_of(first).attaches, 1);

    add_entries(1, 3);  // the oldest: indices 0 and 1 keep their entries
    EXPECT_EQ(&item(0), &first);
    // The count stays at 1 because index 0 still means entry 1: sources and prefix are unchanged.
    EXPECT_EQ(consumer_of(first).attaches, 1);
    EXPECT_TRUE(first.active_self());
    EXPECT_FALSE(log_.mentions(kPrematurelyDetached));

    // An entry listed before it moves index 0 to another entry: the kept item is attached to that one.
    auto newest = test_support::saved_entry(9, "10.0.0.9", 9000, 2000000, "Newest");
    newest->IsTrackedInHistory = true;
    store->AddEntry(newest);
    EXPECT_EQ(&item(0), &first);
    EXPECT_EQ(consumer_of(first).ResolvedKeyPathPrefix(), "9");
    EXPECT_EQ(consumer_of(first).label, "Newest");
}

TEST_F(CollectionConsumerTest, APurgeBeyondThePoolKeepsItsMaximumPrefetchedAndDestroysTheRest) {
    add_entries(30);
    // All 30 items are on the page but the pool keeps at most 20, so a purge leaves 10 over.
    auto& collection = make_list(ListOptions{.itemPerPage = 30, .poolSize = 20});
    // The references turn null when their objects are destroyed, which the last loop relies on.
    std::vector<engine::Ref<engine::GameObject>> items;
    for (int index = 0; index < 30; ++index) {
        items.emplace_back(&item(index));
    }
    placer->PurgeAllItems();

    EXPECT_EQ(collection.DataObjectPool()->GetPrefetchedCount(), 20);
    EXPECT_EQ(collection.DataObjectPool()->GetIdleCount(), 0);
    int destroyed = 0;
    for (int index = 0; index < 30; ++index) {
        engine::GameObject& returned = *items[static_cast<std::size_t>(index)];
        SCOPED_TRACE(index);
        EXPECT_FALSE(returned.active_self());
        // Items go back in index order: 0 to 19 fill the pool and keep their names, 20 to 29 find
        // it full.
        if (index < 20) {
            EXPECT_EQ(returned.transform().position(), DataConsumerCollectionCustomBase::_offscreenPosition);
            EXPECT_TRUE(collection.DataObjectPool()->IsPrefetched(index));
            EXPECT_EQ(returned.name(), std::to_string(index));
        } else {
            ++destroyed;
            // Destruction is only pending here, so the object can still be examined until the step
            // below.
            EXPECT_TRUE(returned.destroy_pending());
            EXPECT_EQ(returned.name(), "-1");
            EXPECT_FALSE(caption_of(returned).IsAttached());
        }
    }
    EXPECT_EQ(destroyed, 10);
    step();
    for (int index = 20; index < 30; ++index) {
        EXPECT_FALSE(items[static_cast<std::size_t>(index)]);
    }
}

TEST_F(CollectionConsumerTest, AnItemReusedForAnotherIndexIsRenamedAndAttachedAgain) {
    add_entries(6);
    make_list(ListOptions{.itemPerPage = 3});
    engine::GameObject& first = item(0);
    // Page 1 covers indices 3 to 5. The pool holds items for 0 to 2 only, so none matches and
    // items tied to other indices are taken over.
    placer->SetVisiblePage(1);

    ASSERT_THAT(placer->GetPlacedIndices(), ElementsAre(3, 4, 5));
    EXPECT_EQ(&item(3), &first) << "the least recently returned item goes first";
    EXPECT_EQ(first.name(), "3");
    EXPECT_TRUE(first.active_self());
    EXPECT_EQ(consumer_of(first).ResolvedKeyPathPrefix(), "4");
    EXPECT_EQ(consumer_of(first).label, "L4");
    EXPECT_TRUE(caption_of(first).IsAttached());
    EXPECT_EQ(first.parent(), list);
}

TEST_F(CollectionConsumerTest, ItemsOutsideTheVisiblePageStayOffWithNothingAttached) {
    add_entries(5);
    auto& collection = make_list(ListOptions{.itemPerPage = 3});
    // Asks for indices 3 and 4 while the page shows 0 to 2, so both are made and then returned by
    // the placer.
    collection.RequestCollectionItems(*placer, 3, 2, 77);

    EXPECT_THAT(placer->GetPlacedIndices(), ElementsAre(0, 1, 2));  // handed back when the placement ended
    ASSERT_TRUE(collection.DataObjectPool()->IsPrefetched(3));
    bool wasPrefetched = false;
    // Taking the item removes it from the pool, so it is put back below for the page change to
    // find.
    engine::GameObject* outside = collection.DataObjectPool()->TakePrefetchedItem(3, wasPrefetched);
    ASSERT_NE(outside, nullptr);
    EXPECT_FALSE(outside->active_self());
    EXPECT_FALSE(consumer_of(*outside).IsAttached());
    EXPECT_FALSE(caption_of(*outside).IsAttached());
    collection.DataObjectPool()->AddPrefetchedItem(3, *outside);

    // Moving the page there finds it detached: it is attached again, with a warning.
    placer->SetVisiblePage(1);
    EXPECT_EQ(&item(3), outside);
    EXPECT_TRUE(consumer_of(*outside).IsAttached());
    EXPECT_EQ(consumer_of(*outside).label, "L4");
    EXPECT_EQ(log_.count(kPrematurelyDetached), 2u);  // both items fetched outside the page
}

TEST_F(CollectionConsumerTest, AResetTurnsPrefetchedItemsIdle) {
    add_entries(6);
    auto& collection = make_list(ListOptions{.itemPerPage = 3, .prefetch = true});
    // Six entries less three on the page leave three to fetch, which needs three of these frames.
    step(4);  // one item fetched ahead per frame
    ASSERT_EQ(collection.DataObjectPool()->GetPrefetchedCount(), 3);
    bool wasPrefetched = false;
    engine::GameObject* ahead = collection.DataObjectPool()->TakePrefetchedItem(4, wasPrefetched);
    ASSERT_TRUE(wasPrefetched);
    EXPECT_EQ(ahead->name(), "4");
    EXPECT_EQ(ahead->transform().position(), DataConsumerCollectionCustomBase::_offscreenPosition);
    collection.DataObjectPool()->AddPrefetchedItem(4, *ahead);

    store->NotifyDataChanged("history", binding::Value(), binding::DataChangeType::CollectionReset, false);

    EXPECT_THAT(placer->GetPlacedIndices(), ElementsAre(0, 1, 2));
    EXPECT_EQ(collection.DataObjectPool()->GetPrefetchedCount(), 0);
    // Six objects exist: all are freed, then three are taken for the page, leaving three idle. No
    // frame has run since, so nothing is fetched ahead again yet.
    EXPECT_EQ(collection.DataObjectPool()->GetIdleCount(), 3);
    EXPECT_EQ(ahead->name(), "-1");
    EXPECT_FALSE(ahead->active_self());
    EXPECT_FALSE(caption_of(*ahead).IsAttached());
}

struct DetachCase {
    const char* name;
    // A size of 0 means that the collection works without a pool.
    int poolSize;
    bool keepItemsWhenDetached;
    int idleAfter;  // -1: no pool
};

// Names the case in test listings, in place of a dump of its bytes.
void PrintTo(const DetachCase& c, std::ostream* out) {
    *out << c.name;
}

class CollectionDetachTest : public CollectionConsumerTest,
                             public ::testing::WithParamInterface<DetachCase> {};

TEST_P(CollectionDetachTest, DetachingKeepsOrDestroysTheReturnedItems) {
    const DetachCase& c = GetParam();
    add_entries(3);
    auto& collection =
        make_list(ListOptions{.poolSize = c.poolSize, .keepItemsWhenDetached = c.keepItemsWhenDetached});
    // Taken before detaching, while the items are still placed; null references afterwards show
    // which were destroyed.
    std::vector<engine::Ref<engine::GameObject>> items{&item(0), &item(1), &item(2)};
    collection.set_enabled(false);
    // Destruction completes with the frame, so the null checks need this step.
    step();

    EXPECT_THAT(placer->GetPlacedIndices(), ElementsAre());
    EXPECT_FALSE(placer->IsAttached());
    EXPECT_EQ(collection.CollectionDataSource(), nullptr);
    for (const auto& returned : items) {
        if (c.idleAfter > 0) {
            ASSERT_TRUE(returned);
            EXPECT_EQ(returned->name(), "-1");
            EXPECT_FALSE(returned->active_self());
        } else {
            EXPECT_FALSE(returned);
        }
    }
    // Zero idle items still means a pool that can be asked; only -1 marks a case where there is
    // none.
    if (c.idleAfter >= 0) {
        EXPECT_EQ(collection.DataObjectPool()->GetIdleCount(), c.idleAfter);
        EXPECT_EQ(collection.DataObjectPool()->GetPrefetchedCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Pools, CollectionDetachTest,
                         ::testing::Values(DetachCase{"KeepsItemsIdle", 20, true, 3},
                                           DetachCase{"DestroysPooledItems", 20, false, 0},
                                           DetachCase{"WithoutAPoolDestroysEveryItem", 0, false, -1}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(CollectionConsumerTest, MissingSceneValuesAreLoggedAndPlaceNothing) {
    add_entries(2);
    make_list(ListOptions{.keyPath = ""});
    EXPECT_THAT(item_names(), ElementsAre());
    EXPECT_TRUE(
        log_.contains(engine::LogLevel::Error,
                      "The collection 'List' has no collection key path, so no listener was registered."));
    EXPECT_THAT(store->GetListenedKeyPaths(), ElementsAre());
}

TEST_F(CollectionConsumerTest, WithoutATemplateChangesReachNoPlacerAndARequestAllocatesNothing) {
    add_entries(2);
    auto& collection = make_list(ListOptions{.withTemplate = false});
    EXPECT_THAT(item_names(), ElementsAre());
    EXPECT_EQ(placer->GetItemCount(), 0) << "the attach's push did not reach the placer";

    collection.RequestCollectionItems(*placer, 0, 1, 5);
    EXPECT_TRUE(
        log_.contains(engine::LogLevel::Error, "No item was allocated for the collection 'List' at index 0"));
    // A request that fails for want of an item must not leave the placer in the middle of a
    // placement.
    EXPECT_FALSE(placer->IsInPlacement());
}

// Exposes the placement loop and records the items it reports.
class ReportingCollection : public DataConsumerCollectionCustomBase {
  public:
    std::vector<int> added;
    using DataConsumerCollectionCustomBase::InstantiateItems;
    void ItemAdded(int itemIndex, engine::GameObject& /*item*/) override { added.push_back(itemIndex); }
};

TEST_F(CollectionConsumerTest, WithoutAPlacerItemsAreStillMadeAndReported) {
    add_entries(2);
    // Created inactive so that sources, key path and template are set before the component is
    // enabled.
    auto& object = create("Lonely", content, false);
    auto& collection = object.add_component<ReportingCollection>();
    collection.dataSourceTypes = {tevrin::DataSourceHistory::kDataSourceType};
    collection.collectionKeyPath = "history";
    collection.itemTemplate = list_test::item_template();
    object.set_active(true);
    step();
    ASSERT_EQ(collection.itemPlacer.get(), nullptr);
    EXPECT_EQ(collection.GetCollectionItemCount(), 2);

    collection.InstantiateItems(nullptr, 0, 2, 1);
    EXPECT_THAT(collection.added, ElementsAre(0, 1));
    std::vector<std::string> names;
    // Without a placer the items still land as children of the collection's own object, named by
    // index.
    for (const engine::GameObject* child : object.children()) {
        names.push_back(child->name());
    }
    EXPECT_THAT(names, ElementsAre("0", "1"));
    // The request covers indices 0 and 1; the warning names the index, so checking it for the last
    // one shows the loop went on past the first.
    EXPECT_TRUE(log_.contains(
        engine::LogLevel::Warning,
        "The collection 'Lonely' has no item placer, so the item at index 1 cannot be placed."));
}

}  // namespace
