/*
 * Holds a one-time outcome under a mutex and hands it to waiting threads and to continuations
 * posted on the executor.
 */
#include "runtime/client/signaling/queued_send.h"

#include <asio/post.hpp>

namespace tevrin {

void QueuedSend::complete(bool written) {
    std::vector<std::function<void(bool)>> continuations;
    {
        std::lock_guard lock(mutex_);
        // The first outcome stands; later calls change nothing.
        if (outcome_) {
            return;
        }
        outcome_ = written;
        // Taken under the lock that then() checks the outcome with, so a continuation is either in
        // this list or posted by then(), never lost or run twice.
        continuations.swap(continuations_);
    }
    completed_.notify_all();
    for (auto& continuation : continuations) {
        asio::post(executor_, [continuation = std::move(continuation), written] { continuation(written); });
    }
}

void QueuedSend::then(std::function<void(bool written)> continuation) {
    std::unique_lock lock(mutex_);
    if (!outcome_) {
        continuations_.push_back(std::move(continuation));
        return;
    }
    const bool written = *outcome_;
    lock.unlock();
    asio::post(executor_, [continuation = std::move(continuation), written] { continuation(written); });
}

bool QueuedSend::wait_for(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return completed_.wait_for(lock, timeout, [this] { return outcome_.has_value(); });
}

}  // namespace tevrin
