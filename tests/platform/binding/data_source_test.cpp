/*
 * Checks the data source contract, mostly through a key path store. Setting a value stores it and
 * tells the consumers registered at exactly that key path. A change set adds a begin and an end
 * for the listeners of the source, whichever paths changed, and nested sets count as one. Further
 * tests cover consumers destroyed while registered, the limits of collection ranges, and hooks
 * that throw, after which the source must be out of its change set and usable again.
 */
#include "platform/binding/data_source.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>

#include "platform/binding/key_path_object_store.h"
#include "platform/binding/recording_consumer.h"

namespace {

using binding::DataChangeType;
using binding::KeyPathObjectStore;
using binding::Value;
using binding_test::RecordingConsumer;
using Events = std::vector<std::string>;

TEST(DataSourceTest, ResolvesPrefixAndLocalKeyPath) {
    // The name given to the store does not enter the results: with an empty prefix the path stays
    // "DefaultPort".
    KeyPathObjectStore store("settings");
    // A dot joins the two parts only when both have text, so an empty prefix or local path leaves
    // no stray dot. An index such as "tabs[2]" passes through unchanged.
    const struct {
        const char* prefix;
        const char* local;
        const char* resolved;
    } cases[] = {
        {"settings", "DefaultPort", "settings.DefaultPort"},
        {"", "DefaultPort", "DefaultPort"},
        {"18446744071902191459", "IsBookmarked", "18446744071902191459.IsBookmarked"},
        {"tabs[2]", "", "tabs[2]"},
        {"a.b", "c.d", "a.b.c.d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store.ResolveKeyPath(c.prefix, c.local), c.resolved) << c.prefix << " + " << c.local;
    }
}

TEST(DataSourceTest, SetValueStoresAndNotifiesDatumModified) {
    KeyPathObjectStore store;
    RecordingConsumer consumer;
    store.AddDataConsumerListener("settings.DefaultPort", consumer);
    store.SetValue("settings.DefaultPort", Value(8080u));
    EXPECT_EQ(store.GetValue("settings.DefaultPort"), Value(8080u));
    // Without a change set or the atomic flag the value arrives alone, with no begin or end.
    EXPECT_EQ(consumer.events, (Events{"settings.DefaultPort=8080 DatumModified"}));
    EXPECT_EQ(consumer.last_source, &store);

    store.SetValue("settings.DefaultPort", Value());  // the empty value removes the key
    EXPECT_FALSE(store.HasValue("settings.DefaultPort"));
}

TEST(DataSourceTest, RoutesOnlyToListenersOfTheExactResolvedKeyPath) {
    KeyPathObjectStore store;
    RecordingConsumer port;
    RecordingConsumer prefix;
    RecordingConsumer twice;
    store.AddDataConsumerListener("settings.DefaultPort", port);
    // Listens at the parent of the changed path, which is not a match; changes do not travel up to
    // it.
    store.AddDataConsumerListener("settings", prefix);
    store.AddDataConsumerListener("settings.DefaultPort", twice);
    store.AddDataConsumerListener("settings.DefaultPort", twice);  // held once

    store.SetValue("settings.DefaultPort", Value(1));
    // The listened path is only the beginning of this one, so none of the three consumers hears of
    // it.
    store.SetValue("settings.DefaultPortX", Value(2));
    EXPECT_EQ(port.events, (Events{"settings.DefaultPort=1 DatumModified"}));
    EXPECT_TRUE(prefix.events.empty());
    EXPECT_EQ(twice.events, port.events);

    store.RemoveDataConsumerListener("settings.DefaultPort", port);
    store.SetValue("settings.DefaultPort", Value(3));
    EXPECT_EQ(port.events.size(), 1u);
    // Removing one consumer leaves the other at the same path registered: it has heard the values
    // 1 and 3.
    EXPECT_EQ(twice.events.size(), 2u);
}

TEST(DataSourceTest, NestedChangeSetsReachEachConsumerOnce) {
    KeyPathObjectStore store;
    RecordingConsumer a;
    RecordingConsumer late;  // first registered inside the change set
    store.AddDataConsumerListener("x", a);
    store.AddDataConsumerListener("y", a);

    store.DataChangeSetBegin();
    store.SetValue("x", Value(1));
    store.DataChangeSetBegin();
    // Joins while two change sets are open. It still gets a begin before its first value and a
    // single end, from the outer set.
    store.AddDataConsumerListener("y", late);
    store.SetValue("y", Value(2), /*isAtomicChange=*/true);  // nested: no bracket of its own
    store.DataChangeSetEnd();
    EXPECT_EQ(a.events.back(), "y=2 DatumModified");  // the inner end reaches nobody
    store.DataChangeSetEnd();
    store.DataChangeSetEnd();  // unbalanced end: ignored

    EXPECT_EQ(a.events, (Events{"begin", "x=1 DatumModified", "y=2 DatumModified", "end"}));
    EXPECT_EQ(late.events, (Events{"begin", "y=2 DatumModified", "end"}));
    // The surplus end must not push the nesting count below zero, or the next change set would not
    // open properly.
    EXPECT_FALSE(store.IsInChangeSet());
}

TEST(DataSourceTest, AtomicChangeIsAChangeSetOfItsOwn) {
    KeyPathObjectStore store;
    RecordingConsumer consumer;
    RecordingConsumer elsewhere;
    store.AddDataConsumerListener("k", consumer);
    store.AddDataConsumerListener("other", elsewhere);

    // Notifying only passes on the given value and change type; nothing has to be stored under
    // "k".
    store.NotifyDataChanged("k", Value("v"), DataChangeType::DatumAdded, true);
    store.NotifyDataChanged("k", Value("w"), DataChangeType::CollectionItemRemoved, false);
    EXPECT_EQ(consumer.events, (Events{"begin", "k=v DatumAdded", "end", "k=w CollectionItemRemoved"}));
    // Every listener of the source takes part in the change set.
    EXPECT_EQ(elsewhere.events, (Events{"begin", "end"}));
}

TEST(DataSourceTest, NotifyAllChangedSendsEveryListenedKeyPathWithItsValue) {
    KeyPathObjectStore store;
    store.SetValue("a", Value(1));
    store.SetValue("b", Value(2));
    RecordingConsumer consumer;
    store.AddDataConsumerListener("b", consumer);
    store.AddDataConsumerListener("a", consumer);
    // No value is stored here, yet the path is reported with the empty value, which prints as
    // "missing=".
    store.AddDataConsumerListener("missing", consumer);
    // The paths go out in the order they were listened at, b before a, not in the order their
    // values were stored. One change set encloses them.
    store.NotifyAllChanged(DataChangeType::DatumAdded);
    EXPECT_EQ(consumer.events,
              (Events{"begin", "b=2 DatumAdded", "a=1 DatumAdded", "missing= DatumAdded", "end"}));
}

TEST(DataSourceTest, ConsumersThatAreGoneAreSkipped) {
    KeyPathObjectStore store;
    RecordingConsumer stays;
    auto goes = std::make_unique<RecordingConsumer>();
    store.AddDataConsumerListener("k", *goes);
    store.AddDataConsumerListener("k", stays);
    store.DataChangeSetBegin();
    // Goes away after it was told of the begin. Both the value and the end that follow have to
    // pass it by.
    goes.reset();
    store.SetValue("k", Value(1));
    store.DataChangeSetEnd();
    EXPECT_EQ(stays.events, (Events{"begin", "k=1 DatumModified", "end"}));
    // The path stays listed because the other consumer still listens there.
    EXPECT_EQ(store.GetListenedKeyPaths(), (std::vector<std::string>{"k"}));
}

// A source with a fixed collection of three items under "list", for testing the range function
// that the base class builds on these two overrides.
class Numbers : public binding::DataSource {
  public:
    int GetCollectionCount(const std::string& keyPath) override { return keyPath == "list" ? 3 : 0; }
    // Returns the empty string for another path or for an n outside 0 to 2.
    std::string GetNthCollectionKeyPathAt(const std::string& keyPath, int n) override {
        return keyPath == "list" && n >= 0 && n < 3 ? "item" + std::to_string(n) : std::string();
    }
};

TEST(DataSourceTest, CollectionRangeStaysInsideTheCount) {
    Numbers source;
    // Asks for five items from index 1, but the count is 3, so only indices 1 and 2 are returned.
    EXPECT_EQ(source.GetCollectionKeyPathRange("list", 1, 5), (std::vector<std::string>{"item1", "item2"}));
    EXPECT_EQ(source.GetCollectionKeyPathRange("other", 0, 2), std::vector<std::string>{});
    // "All from here on": the end of the range lies past the largest int.
    EXPECT_EQ(source.GetCollectionKeyPathRange("list", 1, std::numeric_limits<int>::max()),
              (std::vector<std::string>{"item1", "item2"}));
    // Overriding the count does not make a path a collection; the base class answers false to that
    // question by itself.
    EXPECT_FALSE(source.IsCollectionAtKeyPath("list"));
}

}  // namespace

namespace {

// Throws from one of its change-set hooks, as a consumer whose handler fails.
class ThrowingConsumer : public RecordingConsumer {
  public:
    bool throw_on_begin = false;
    bool throw_on_end = false;
    void DataChangeSetBegin(binding::DataSource& source) override {
        // Records the event before throwing, so the consumer's list shows the hook even when it
        // failed.
        RecordingConsumer::DataChangeSetBegin(source);
        if (throw_on_begin) {
            throw std::runtime_error("begin failed");
        }
    }
    void DataChangeSetEnd(binding::DataSource& source) override {
        RecordingConsumer::DataChangeSetEnd(source);
        if (throw_on_end) {
            throw std::runtime_error("end failed");
        }
    }
};

// A failing change-set hook reaches the caller, and the source leaves the change set all the same.
TEST(DataSourceTest, FailingChangeSetHooksPassOnAndCloseTheChangeSet) {
    const struct {
        const char* what;
        bool on_begin;
        bool on_end;
        bool atomic;
    } cases[] = {
        {"end of an atomic change", false, true, true},
        {"begin of an atomic change", true, false, true},
        {"begin of a change set", true, false, false},
    };
    // Store and consumers are made anew for each case, so no open change set or old event carries
    // over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyPathObjectStore store;
        RecordingConsumer other;
        ThrowingConsumer failing;
        store.AddDataConsumerListener("k", other);
        // Registered second on purpose: by the time this consumer throws from its begin, the other
        // one has been told of the begin and is owed an end.
        store.AddDataConsumerListener("k", failing);
        failing.throw_on_begin = c.on_begin;
        failing.throw_on_end = c.on_end;
        if (c.atomic) {
            EXPECT_THROW(store.NotifyDataChanged("k", Value(1), DataChangeType::DatumModified, true),
                         std::runtime_error);
        } else {
            // Only the begin is called. When it throws, the caller has no change set to close, so
            // the source must have closed it already.
            EXPECT_THROW(store.DataChangeSetBegin(), std::runtime_error);
        }
        EXPECT_FALSE(store.IsInChangeSet());
        EXPECT_EQ(other.events.back(), "end");  // the consumer told of the begin is told of the end

        failing.throw_on_begin = failing.throw_on_end = false;
        other.events.clear();
        // With the hooks no longer failing, a complete bracket must arrive again. A nesting count
        // left above zero would make this atomic change look nested, and it would send no begin or
        // end.
        store.SetValue("k", Value(2), true);
        EXPECT_EQ(other.events, (Events{"begin", "k=2 DatumModified", "end"}));
    }
}

TEST(DataSourceTest, FailingNotifyAllChangedClosesTheChangeSet) {
    KeyPathObjectStore store;
    ThrowingConsumer failing;
    store.AddDataConsumerListener("k", failing);
    failing.throw_on_end = true;
    // This call opens and closes a change set by itself, so the failure of the end hook comes out
    // here, after the value was sent.
    EXPECT_THROW(store.NotifyAllChanged(), std::runtime_error);
    EXPECT_FALSE(store.IsInChangeSet());
}

}  // namespace
