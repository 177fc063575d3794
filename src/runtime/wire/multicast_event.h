// An ordered multicast list of handlers that any thread may subscribe to or raise without a lock.
//
// The handler list is never changed in place: a change builds a new list and installs it by
// compare-and-swap, and a raise works on the list it read, so a concurrent change affects only later
// raises. A replaced list stays alive while any raise (or change) that may still hold it is running;
// the next change made while none runs frees it.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tevrin {

template <typename... Args>
class MulticastEvent {
  public:
    using Handler = std::function<void(Args...)>;
    // A handler's identity: subscribe the same pointer twice and it runs twice; unsubscribe it to remove
    // its last occurrence.
    using HandlerPtr = std::shared_ptr<const Handler>;

    MulticastEvent() = default;
    ~MulticastEvent() { free_chain(head_.load()); }
    MulticastEvent(const MulticastEvent&) = delete;
    MulticastEvent& operator=(const MulticastEvent&) = delete;

    HandlerPtr subscribe(Handler handler) {
        auto ptr = std::make_shared<const Handler>(std::move(handler));
        subscribe(ptr);
        return ptr;
    }

    void subscribe(const HandlerPtr& handler) {
        if (!handler) {
            return;
        }
        replace([&](std::vector<HandlerPtr>& list) {
            list.push_back(handler);
            return true;
        });
    }

    void unsubscribe(const HandlerPtr& handler) {
        replace([&](std::vector<HandlerPtr>& list) {
            auto last = std::find(list.rbegin(), list.rend(), handler);
            if (last == list.rend()) {
                return false;
            }
            list.erase(std::next(last).base());
            return true;
        });
    }

    // Runs the handlers subscribed when the raise began, in subscription order, on the calling thread.
    // A handler that throws stops the raise and the exception reaches the caller.
    template <typename... CallArgs>
    void raise(CallArgs&&... args) const {
        const Reading reading(*this);
        const List* list = head_.load();
        if (!list) {
            return;
        }
        for (const auto& handler : list->handlers) {
            (*handler)(args...);
        }
    }

    bool empty() const { return size() == 0; }

    std::size_t size() const {
        const Reading reading(*this);
        const List* list = head_.load();
        return list ? list->handlers.size() : 0;
    }

  private:
    struct List {
        std::vector<HandlerPtr> handlers;
        // The list this one replaced, and so on back; freed once no reader can hold them.
        List* older = nullptr;
    };

    // Counts a thread that may hold a list it read from head_.
    class Reading {
      public:
        explicit Reading(const MulticastEvent& event) : readers_(event.readers_) { readers_.fetch_add(1); }
        ~Reading() { readers_.fetch_sub(1); }
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

      private:
        std::atomic<int>& readers_;
    };

    template <typename Change>
    void replace(Change change) {
        {
            const Reading reading(*this);
            List* current = head_.load();
            for (;;) {
                auto next = std::make_unique<List>();
                if (current) {
                    next->handlers = current->handlers;
                }
                if (!change(next->handlers)) {
                    return;
                }
                next->older = current;
                if (head_.compare_exchange_weak(current, next.get())) {
                    next.release();
                    break;
                }
            }
        }
        reclaim();
    }

    // Frees the lists older than the current one when no reader is counted. A reader counted later
    // reads the current list or a newer one, never those.
    void reclaim() {
        if (reclaiming_.exchange(true)) {
            return;
        }
        List* head = head_.load();
        if (readers_.load() == 0) {
            free_chain(std::exchange(head->older, nullptr));
        }
        reclaiming_.store(false);
    }

    static void free_chain(List* list) {
        while (list) {
            delete std::exchange(list, list->older);
        }
    }

    std::atomic<List*> head_{nullptr};
    mutable std::atomic<int> readers_{0};
    std::atomic<bool> reclaiming_{false};
};

}  // namespace tevrin
