/*
 * Checks how long an event subscription lasts. connect returns a Connection that ends the
 * subscription when it is destroyed or told to disconnect, and the tests tie that handle to a
 * scope, to a component through own, and to the active state of a pooled item. They then check
 * which handlers ran and whether the event is empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/player_fixture.h"

namespace {

class EventTest : public test_support::PlayerFixture {};

TEST_F(EventTest, ScopedConnectionEndsTheSubscriptionWithItsScope) {
    engine::Event<int> event;
    std::vector<int> seen;
    {
        engine::Connection connection = event.connect([&](int v) { seen.push_back(v); });
        event.invoke(1);
        EXPECT_TRUE(connection.connected());
    }
    event.invoke(2);
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_TRUE(event.empty());
}

TEST_F(EventTest, AHandlerDisconnectedDuringARaiseDoesNotRunInThatRaise) {
    engine::Event<> event;
    std::vector<std::string> seen;
    // Declared before the first handler, which captures it by reference, and filled in afterwards,
    // so that first is connected, and run, ahead of second.
    engine::Connection second;
    auto first = event.connect([&] {
        seen.push_back("first");
        second.disconnect();
    });
    second = event.connect([&] { seen.push_back("second"); });
    event.invoke();
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
}

TEST_F(EventTest, AConnectionMayOutliveItsEvent) {
    engine::Connection connection;
    {
        engine::Event<> event;
        // The event dies at the end of this block while the connection lives on, so disconnect
        // below has no event left to reach.
        connection = event.connect([] {});
    }
    EXPECT_FALSE(connection.connected());
    connection.disconnect();
}

struct Listener : engine::MonoBehaviour {
    int calls = 0;
};

TEST_F(EventTest, AComponentsOwnedSubscriptionNeverRunsAfterItIsDestroyed) {
    engine::Event<> event;
    auto& object = create("listener");
    auto& listener = object.add_component<Listener>();
    int* calls = &listener.calls;
    int after_destroy = 0;
    // own ties the subscription to the component's life. calls points into the component, so a
    // handler left over after the destroy would write to freed memory; after_destroy lives in the
    // test and can be read afterwards.
    listener.own(event.connect([&listener, &after_destroy, calls] {
        ++*calls;
        if (listener.destroy_pending()) {
            ++after_destroy;
        }
    }));
    event.invoke();
    EXPECT_EQ(*calls, 1);
    engine::destroy(object);
    step();
    event.invoke();
    EXPECT_TRUE(event.empty());
    EXPECT_EQ(after_destroy, 0);
}

// Listens while its object is in use; a pooled (deactivated) item hears nothing.
struct PooledListener : engine::MonoBehaviour {
    explicit PooledListener(engine::Event<>& source) : source_(source) {}
    void OnEnable() override {
        // Comes at each activation. The new connection takes the place of the one that OnDisable
        // ended.
        connection_ = source_.connect([this] { ++calls; });
    }
    void OnDisable() override { connection_.disconnect(); }
    int calls = 0;

  private:
    engine::Event<>& source_;
    engine::Connection connection_;
};

TEST_F(EventTest, APooledObjectHearsNothingUntilItIsInUseAgain) {
    engine::Event<> event;
    auto& item = create("item");
    auto& listener = item.add_component<PooledListener>(event);
    event.invoke();
    item.set_active(false);
    event.invoke();
    EXPECT_EQ(listener.calls, 1);
    item.set_active(true);
    event.invoke();
    EXPECT_EQ(listener.calls, 2);
    // One subscription after two activations, so they don't pile up.
    EXPECT_EQ(event.size(), 1u);
    player().destroy_immediate(item);
    EXPECT_TRUE(event.empty());
}

}  // namespace
