// One link of the ICE candidate send queue: it completes when its send has been written (true), or has
// failed or was cancelled (false). Continuations run on the worker pool in the order they were added.
#pragma once

#include <asio/any_io_executor.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace tevrin {

class QueuedSend {
  public:
    explicit QueuedSend(asio::any_io_executor executor) : executor_(std::move(executor)) {}

    void complete(bool written);
    // Runs continuation with the outcome once complete (posted to the pool, never inline).
    void then(std::function<void(bool written)> continuation);
    bool wait_for(std::chrono::milliseconds timeout);

  private:
    asio::any_io_executor executor_;
    std::mutex mutex_;
    std::condition_variable completed_;
    std::optional<bool> outcome_;
    std::vector<std::function<void(bool)>> continuations_;
};

}  // namespace tevrin
