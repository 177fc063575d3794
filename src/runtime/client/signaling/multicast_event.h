// An ordered multicast list of handlers that any thread may subscribe to or raise without a lock.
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
        const List list = handlers_.load();
        if (!list) {
            return;
        }
        for (const auto& handler : *list) {
            (*handler)(args...);
        }
    }

    bool empty() const {
        const List list = handlers_.load();
        return !list || list->empty();
    }

    std::size_t size() const {
        const List list = handlers_.load();
        return list ? list->size() : 0;
    }

  private:
    using List = std::shared_ptr<const std::vector<HandlerPtr>>;

    // Copy-on-write: build a new list from the one read and install it only if it is still current.
    template <typename Change>
    void replace(Change change) {
        List current = handlers_.load();
        for (;;) {
            auto next = current ? std::vector<HandlerPtr>(*current) : std::vector<HandlerPtr>{};
            if (!change(next)) {
                return;
            }
            List replacement =
                next.empty() ? List{} : std::make_shared<const std::vector<HandlerPtr>>(std::move(next));
            if (handlers_.compare_exchange_weak(current, replacement)) {
                return;
            }
        }
    }

    std::atomic<List> handlers_;
};

}  // namespace tevrin
