/*
 * Checks that messages and callbacks handed to the player's queue wait for step() and run on the
 * thread that calls it. Receiver registers its handler in Awake and records the text and the
 * thread, which the test reads once the frame is over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/engine.h"
#include "support/player_fixture.h"

namespace {

struct Receiver : engine::MonoBehaviour {
    std::vector<std::string> received;
    std::thread::id thread;
    void Awake() override {
        register_message("NativeMessageReceived", [this](const std::string& text) {
            received.push_back(text);
            thread = std::this_thread::get_id();
        });
    }
};

class MainThreadQueueTest : public test_support::PlayerFixture {};

TEST_F(MainThreadQueueTest, MessageFromAnotherThreadRunsOnTheMainThreadInTheNextFrame) {
    auto& receiver = create("TevrinClientManager").add_component<Receiver>();
    auto queue = player().main_thread_queue();
    std::thread sender(
        [queue] { queue->send_message("TevrinClientManager", "NativeMessageReceived", "Disconnected"); });
    // Once the sender is joined the message is already queued, so an empty list here shows that
    // only step() delivers it.
    sender.join();
    EXPECT_TRUE(receiver.received.empty());
    step();
    ASSERT_EQ(receiver.received, std::vector<std::string>{"Disconnected"});
    EXPECT_EQ(receiver.thread, std::this_thread::get_id());
}

TEST_F(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextFrame) {
    auto queue = player().main_thread_queue();
    int runs = 0;
    queue->post([&] {
        ++runs;
        queue->post([&] { ++runs; });
    });
    step();
    EXPECT_EQ(runs, 1);
    step();
    EXPECT_EQ(runs, 2);
}

TEST_F(MainThreadQueueTest, MessageWithoutReceiverIsLogged) {
    // Awake does not run on an inactive object, so its handler is never registered and the message
    // ends as one warning.
    create("inactive", nullptr, false).add_component<Receiver>();
    player().main_thread_queue()->send_message("inactive", "NativeMessageReceived", "x");
    step();
    EXPECT_EQ(log_.texts(engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
