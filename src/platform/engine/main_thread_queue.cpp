/*
 * Collects closures under a mutex and runs them in posting order on the thread that calls drain. A
 * message travels as such a closure and looks up its sink only when it runs.
 */
#include "platform/engine/main_thread_queue.h"

#include "platform/engine/guarded_call.h"

namespace engine {

void MainThreadQueue::post(Work work) {
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
}

void MainThreadQueue::send_message(std::string object, std::string operation, std::string text) {
    post([this, object = std::move(object), operation = std::move(operation), text = std::move(text)] {
        MessageSink sink;
        {
            std::lock_guard lock(mutex_);
            // Copied out so the sink runs unlocked; mutex_ is not recursive, and a receiver may
            // post.
            sink = sink_;
        }
        if (sink) {
            sink(object, operation, text);
        }
    });
}

void MainThreadQueue::drain() {
    std::vector<Work> work;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties work_ under a short lock, so a task may post without deadlock.
        work.swap(work_);
    }
    for (auto& item : work) {
        call_guarded("A main-thread task", item);
    }
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return work_.size();
}

void MainThreadQueue::set_message_sink(MessageSink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

}  // namespace engine
