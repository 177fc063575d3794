/*
 * Hands each Set to the oldest queued promise, or keeps it as a flag that the next WaitAsync
 * consumes. Both methods decide under the same mutex, so a Set cannot slip between a waiter's
 * check and its queueing.
 */
#include "runtime/client/utilities/async_auto_reset_event.h"

#include <optional>

namespace tevrin {

const std::shared_future<bool> AsyncAutoResetEvent::s_completed = [] {
    std::promise<bool> done;
    done.set_value(true);
    return done.get_future().share();
}();

std::shared_future<bool> AsyncAutoResetEvent::WaitAsync() {
    std::lock_guard lock(_lock);
    if (_signaled) {
        _signaled = false;
        return s_completed;
    }
    return _waits.emplace_back().get_future().share();
}

void AsyncAutoResetEvent::Set() {
    std::optional<std::promise<bool>> released;
    {
        std::lock_guard lock(_lock);
        if (!_waits.empty()) {
            released.emplace(std::move(_waits.front()));
            _waits.pop_front();
        } else {
            // Sets without a waiter do not add up: after two, one wait completes at once and the
            // next one queues.
            _signaled = true;
        }
    }
    // Completed outside the lock: whatever waits on it may run at once.
    if (released) {
        released->set_value(true);
    }
}

}  // namespace tevrin
