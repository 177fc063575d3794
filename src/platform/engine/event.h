// A multicast event for main-thread use: handlers run in subscription order. connect() gives a scoped
// Connection that ends the subscription when it goes, so a handler whose owner is gone can never run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/guarded_call.h"

namespace engine {

namespace detail {

// What a Connection needs of an event, whatever its handler signature.
class EventState {
  public:
    using Token = std::uint64_t;
    virtual ~EventState() = default;
    virtual void disconnect(Token token) = 0;
};

}  // namespace detail

// Move-only; disconnects when destroyed. Outliving its event is harmless.
class [[nodiscard]] Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventState> event, detail::EventState::Token token)
        : event_(std::move(event)), token_(token) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept
        : event_(std::move(other.event_)), token_(std::exchange(other.token_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            event_ = std::move(other.event_);
            token_ = std::exchange(other.token_, 0);
        }
        return *this;
    }
    ~Connection() { disconnect(); }

    void disconnect() {
        if (auto event = event_.lock(); event && token_ != 0) {
            event->disconnect(token_);
        }
        event_.reset();
        token_ = 0;
    }
    bool connected() const { return token_ != 0 && !event_.expired(); }

  private:
    std::weak_ptr<detail::EventState> event_;
    detail::EventState::Token token_ = 0;
};

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    // An event belongs to its owner: a copy starts with no subscribers.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    // Scoped subscription: keep the Connection as long as the handler may run.
    Connection connect(Handler handler) {
        const Token token = ++state_->last_token;
        state_->slots.push_back(std::make_shared<Slot>(Slot{token, std::move(handler), true}));
        return Connection(std::weak_ptr<detail::EventState>(state_), token);
    }

    void clear() {
        for (const auto& slot : state_->slots) {
            slot->live = false;
        }
        state_->slots.clear();
    }
    std::size_t size() const { return state_->slots.size(); }
    bool empty() const { return state_->slots.empty(); }

    // Works on a snapshot, so a handler may connect or disconnect while the event is raised; one
    // disconnected during the raise is skipped. A handler that throws is logged and the rest still run.
    void invoke(Args... args) const {
        const auto slots = state_->slots;
        for (const auto& slot : slots) {
            if (slot->live) {
                call_guarded("An event handler", [&] { slot->handler(args...); });
            }
        }
    }

  private:
    using Token = detail::EventState::Token;
    struct Slot {
        Token token;
        Handler handler;
        bool live;
    };
    struct State : detail::EventState {
        std::vector<std::shared_ptr<Slot>> slots;
        Token last_token = 0;
        void disconnect(Token token) override {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if ((*it)->token == token) {
                    (*it)->live = false;
                    slots.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
