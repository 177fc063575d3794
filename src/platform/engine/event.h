// A multicast event for main-thread use: handlers run in subscription order.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token subscribe(Handler handler) {
        const Token token = ++last_token_;
        slots_.push_back({token, std::move(handler)});
        return token;
    }

    // Removes one subscription; false when the token is not subscribed.
    bool unsubscribe(Token token) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if (it->token == token) {
                slots_.erase(it);
                return true;
            }
        }
        return false;
    }

    void clear() { slots_.clear(); }
    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }

    // Works on a copy, so a handler may subscribe or unsubscribe while the event is raised.
    void invoke(Args... args) const {
        const auto slots = slots_;
        for (const auto& slot : slots) {
            slot.handler(args...);
        }
    }

  private:
    struct Slot {
        Token token;
        Handler handler;
    };
    std::vector<Slot> slots_;
    Token last_token_ = 0;
};

}  // namespace engine
