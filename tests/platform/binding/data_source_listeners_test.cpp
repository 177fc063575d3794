// Listener bookkeeping of a data source at scale: many key paths and consumers, who a change set reaches
// and in which order, and the main-thread check of the entry points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/binding/key_path_object_store.h"
#include "platform/binding/recording_consumer.h"
#include "platform/engine/player.h"
#include "support/temp_dir.h"

namespace {

using binding::DataChangeType;
using binding::KeyPathObjectStore;
using binding::Value;
using binding_test::RecordingConsumer;
using Events = std::vector<std::string>;

// Writes every call into one shared log, so that the order across consumers shows.
class LoggingConsumer : public RecordingConsumer {
  public:
    // The log is held by reference, so it has to outlive the consumer; the tests declare it first
    // for that reason.
    LoggingConsumer(std::string name, Events& log) : name_(std::move(name)), log_(log) {}
    void DataChangeSetBegin(binding::DataSource& source) override {
        // Calling the base class first keeps this consumer's own event list filled, so a test can
        // look at one consumer or at the shared order.
        RecordingConsumer::DataChangeSetBegin(source);
        log_.push_back(name_ + " begin");
    }
    void DataChangeSetEnd(binding::DataSource& source) override {
        RecordingConsumer::DataChangeSetEnd(source);
        log_.push_back(name_ + " end");
    }
    void NotifyDataChanged(binding::DataSource& source, const std::string& keyPath, const Value& value,
                           DataChangeType type) override {
        RecordingConsumer::NotifyDataChanged(source, keyPath, value, type);
        // Leaves out value and change type, because these tests are about who is reached and when.
        log_.push_back(name_ + " " + keyPath);
    }

  private:
    std::string name_;
    Events& log_;
};

TEST(DataSourceListenersTest, ManyKeyPathsEachReachTheirOwnListenersInRegistrationOrder) {
    KeyPathObjectStore store;
    Events log;
    std::vector<std::unique_ptr<LoggingConsumer>> consumers;
    for (int i = 0; i < 200; ++i) {
        consumers.push_back(std::make_unique<LoggingConsumer>("c" + std::to_string(i), log));
    }
    // Three consumers per key path, registered out of creation order; every consumer at two key paths.
    for (int k = 0; k < 200; ++k) {
        const std::string path = std::to_string(k) + ".Label";
        // Key path k is heard first by consumer (k + 7) % 200 and then by consumer k. For 42 that
        // is c49 before c42, and for 199 the index wraps round to c6 before c199.
        store.AddDataConsumerListener(path, *consumers[(k + 7) % 200]);
        store.AddDataConsumerListener(path, *consumers[k]);
        store.AddDataConsumerListener(path, *consumers[(k + 7) % 200]);  // held once
    }
    store.SetValue("42.Label", Value("x"));
    store.SetValue("199.Label", Value("y"));
    // The paths end at 199, so this value is stored without reaching a consumer.
    store.SetValue("200.Label", Value("nobody"));
    EXPECT_EQ(log, (Events{"c49 42.Label", "c42 42.Label", "c6 199.Label", "c199 199.Label"}));

    // c49 still listens at "49.Label"; only its registration at this path ends.
    store.RemoveDataConsumerListener("42.Label", *consumers[49]);
    log.clear();
    store.SetValue("42.Label", Value("z"));
    EXPECT_EQ(log, (Events{"c42 42.Label"}));
    // c42 is still at "42.Label", so that path stays in the list. The list keeps the order of
    // first registration, which puts "0.Label" in front.
    EXPECT_EQ(store.GetListenedKeyPaths().size(), 200u);
    EXPECT_EQ(store.GetListenedKeyPaths().front(), "0.Label");
    EXPECT_TRUE(store.HasListener("42.Label", *consumers[42]));
    EXPECT_FALSE(store.HasListener("42.Label", *consumers[49]));
}

TEST(DataSourceListenersTest, ChangeSetReachesOnlyConsumersListeningOnThatSourceOnceEach) {
    KeyPathObjectStore history;
    KeyPathObjectStore settings;
    Events log;
    LoggingConsumer a("a", log);
    LoggingConsumer b("b", log);
    LoggingConsumer other("other", log);  // listens on the other source only
    LoggingConsumer left("left", log);    // stopped listening
    // Registering b before a makes the order of first listening differ from the order of the
    // names, so the expected log can tell the two apart.
    history.AddDataConsumerListener("1.Label", b);
    history.AddDataConsumerListener("1.Address", a);
    history.AddDataConsumerListener("2.Label", a);
    history.AddDataConsumerListener("2.Address", b);
    history.AddDataConsumerListener("3.Label", left);
    // With its only key path removed, this consumer should not hear of the change set below.
    history.RemoveDataConsumerListener("3.Label", left);
    settings.AddDataConsumerListener("settings.DefaultPort", other);

    history.DataChangeSetBegin();
    // Values are passed on as they are written, in that order; only begin and end go to the whole
    // group of listeners.
    history.SetValue("2.Label", Value("x"));
    history.SetValue("1.Label", Value("y"));
    history.SetValue("2.Address", Value("z"));
    history.DataChangeSetEnd();
    // Begins in the order the consumers first listened; each consumer once however many key paths.
    EXPECT_EQ(log, (Events{"b begin", "a begin", "a 2.Label", "b 1.Label", "b 2.Address", "b end", "a end"}));
    // The second source has no change set open, so its listener hears nothing.
    EXPECT_TRUE(other.events.empty());
    EXPECT_TRUE(left.events.empty());

    // A consumer that stops listening at one of its two key paths still takes part.
    history.RemoveDataConsumerListener("1.Address", a);
    log.clear();
    history.DataChangeSetBegin();
    history.DataChangeSetEnd();
    // Consumer a keeps its place behind b, although the path it registered at first is gone. An
    // empty change set still sends both hooks.
    EXPECT_EQ(log, (Events{"b begin", "a begin", "b end", "a end"}));
    // ... and not once it left both.
    history.RemoveDataConsumerListener("2.Label", a);
    log.clear();
    // The last argument makes this notification a change set of its own, in which only b is left
    // to take part.
    history.NotifyDataChanged("2.Address", Value(), DataChangeType::DatumRemoved, true);
    EXPECT_EQ(log, (Events{"b begin", "b 2.Address", "b end"}));
}

TEST(DataSourceListenersTest, AConsumerThatIsGoneIsForgottenAndOneAtItsPlaceIsNew) {
    KeyPathObjectStore store;
    Events log;
    auto goes = std::make_unique<LoggingConsumer>("goes", log);
    store.AddDataConsumerListener("k", *goes);
    // Destroying the consumer without removing it leaves its registration at "k" behind, and the
    // store must not call into it.
    goes.reset();  // never unregistered
    LoggingConsumer stays("stays", log);
    store.AddDataConsumerListener("j", stays);

    // Only stays is told of the begin, since the other registration belongs to a consumer that no
    // longer exists.
    store.DataChangeSetBegin();
    auto late = std::make_unique<LoggingConsumer>("late", log);  // may reuse the freed address
    // Matching by address alone could mistake this consumer for the destroyed one. It has to count
    // as new, get its own begin before its first value, and come after stays in the order.
    store.AddDataConsumerListener("k", *late);
    store.SetValue("k", Value(1));
    store.SetValue("k", Value(2));
    store.DataChangeSetEnd();
    EXPECT_EQ(log, (Events{"stays begin", "late begin", "late k", "late k", "stays end", "late end"}));
}

#if !defined(NDEBUG) || defined(TEVRIN_CHECK_THREADS)
TEST(DataSourceListenersDeathTest, EntryPointsOffTheMainThreadAbort) {
    // In this style googletest starts the test binary anew for the child process instead of going
    // on from a plain fork, which matters for code that starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Builds the whole setup inside the death statement, so player, store and worker exist only in
    // the child process that is expected to die.
    const auto off_main_thread = [](auto call) {
        const test_support::TempDir dir;
        engine::PlayerOptions options;
        options.data_dir = dir.path();
        // Created on the thread running the statement, so the worker below is a different thread
        // from the player's.
        engine::Player player(options);
        KeyPathObjectStore store;
        std::thread worker([&] { call(store); });
        // Waits for the call to finish. Destroying a thread that is still joinable would also end
        // the process, but without the expected message.
        worker.join();
    };
    EXPECT_DEATH(off_main_thread([](KeyPathObjectStore& s) { s.SetValue("k", Value(1)); }),
                 "called off the main thread");
    EXPECT_DEATH(off_main_thread([](KeyPathObjectStore& s) { s.DataChangeSetBegin(); }),
                 "called off the main thread");
    // The consumer is alive for the whole call, so the thread check is the only reason left for
    // the abort.
    EXPECT_DEATH(off_main_thread([](KeyPathObjectStore& s) {
                     RecordingConsumer consumer;
                     s.AddDataConsumerListener("k", consumer);
                 }),
                 "called off the main thread");
}
#endif

}  // namespace
