// An auto-reset event to wait on without blocking a thread: each Set releases at most one waiter, in
// arrival order, or is remembered (once) for the next wait.
#pragma once

#include <deque>
#include <future>
#include <mutex>

namespace tevrin {

class AsyncAutoResetEvent {
  public:
    explicit AsyncAutoResetEvent(bool initialState) : _signaled(initialState) {}

    // Completes with true at once when the event is set (clearing it), else at the next Set.
    std::shared_future<bool> WaitAsync();
    void Set();

  private:
    static const std::shared_future<bool> s_completed;

    std::mutex _lock;  // guards _waits and _signaled
    std::deque<std::promise<bool>> _waits;
    bool _signaled;
};

}  // namespace tevrin
