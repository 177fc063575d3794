/*
 * Resumes suspended routines, records what each waits for and frees their frames once they finish
 * or are stopped. A co_await first passes through await_transform, which stores the wake time or
 * condition in the shared state; the awaiter then records the kind of wait as the routine
 * suspends. The state can outlive its coroutine frame, so handles to a finished routine can still
 * ask whether it is done.
 */
#include "platform/engine/routine.h"

#include <algorithm>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/guarded_call.h"
#include "platform/engine/player.h"

namespace engine {
namespace detail {

RoutineState::~RoutineState() = default;

void RoutineState::destroy_frame() {
    auto keep = shared_from_this();  // the frame's promise may hold the last reference
    done = true;
    wait = WaitKind::None;
    condition = nullptr;
    awaited.reset();
    waiter.reset();
    if (owner != nullptr) {
        auto& list = owner->routines_;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
        owner = nullptr;
    }
    if (auto h = handle) {
        // Cleared before destroy(), because destructors of the routine's locals may reach this
        // state again and must not find a handle to destroy twice.
        handle = {};
        h.destroy();
    }
}

void RoutineState::stop() {
    if (done) {
        return;
    }
    // A coroutine may only be destroyed while suspended, so a routine that stops itself is merely
    // flagged; resume() frees it once control is back there.
    if (running) {
        stop_requested = true;
        return;
    }
    destroy_frame();
}

void resume(std::shared_ptr<RoutineState> state) {
    if (!state || state->done || !state->handle) {
        return;
    }
    state->wait = WaitKind::None;
    state->condition = nullptr;
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->stop_requested) {
        state->destroy_frame();
        return;
    }
    if (state->handle && state->handle.done()) {
        // Taken out first, since destroy_frame() resets the member. The waiter may itself have
        // been stopped by now, hence the checks before it is resumed.
        auto waiter = std::move(state->waiter);
        state->destroy_frame();
        // A routine waiting for this one carries on at once, as if the wait had returned.
        if (waiter && !waiter->done && waiter->wait == WaitKind::Routine) {
            waiter->awaited.reset();
            resume(waiter);
        }
    }
}

void set_wait(RoutineState& state, WaitKind kind) {
    state.wait = kind;
    // With frame_count at 5, a wait begun inside a step is stamped 5 and one begun between steps
    // 4.
    state.wait_frame = Player::current().current_frame();
}

}  // namespace detail

// The state gets its handle only here, and resume() ignores a state without one. Emptying handle_
// keeps the destructor from destroying the frame the state now owns; a second call returns null.
std::shared_ptr<detail::RoutineState> Routine::release() {
    if (!handle_) {
        return nullptr;
    }
    auto state = handle_.promise().state;
    state->handle = handle_;
    handle_ = {};
    return state;
}

// The exception ends here in the log. The coroutine then reaches its final suspend point, so
// resume() treats it as finished and wakes its waiter.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        detail::log_stopped_call("Routine", e.what());
    } catch (...) {
        detail::log_stopped_call("Routine", "an unknown error");
    }
}

using detail::WaitKind;

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return {state.get(), WaitKind::NextFrame};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    return {state.get(), WaitKind::EndOfFrame};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds wait) {
    // The deadline is absolute: at time 12.0, a wait of 0.5 seconds gives 12.5.
    state->wake_time = Player::current().clock().time + wait.seconds;
    return {state.get(), WaitKind::ScaledTime};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(SecondsRealtime wait) {
    state->wake_time = Player::current().clock().realtime_since_startup() + wait.seconds;
    return {state.get(), WaitKind::UnscaledTime};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Until wait) {
    state->condition = std::move(wait.condition);
    return {state.get(), WaitKind::Condition};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(While wait) {
    // Stored negated, so both condition waits end when the stored function returns true.
    state->condition = [c = std::move(wait.condition)] { return !c(); };
    return {state.get(), WaitKind::Condition};
}

Routine::RoutineAwaiter Routine::promise_type::await_transform(const Coroutine& other) {
    return {state.get(), other.state()};
}

Routine::RoutineAwaiter Routine::promise_type::await_transform(Routine&& nested) {
    // A nested routine runs on the same behaviour, up to its first wait at once.
    if (state->owner == nullptr) {
        // A null child makes await_ready() true: the nested routine never starts and the awaiting
        // one carries on without suspending.
        return {state.get(), nullptr};
    }
    Coroutine child = state->owner->start_coroutine(std::move(nested));
    return {state.get(), child.state()};
}

bool Routine::RoutineAwaiter::await_suspend(std::coroutine_handle<>) {
    if (!child || child->done) {
        return false;
    }
    state->wait = WaitKind::Routine;
    // The two states now hold each other alive until resume() or destroy_frame() clears a link.
    state->awaited = child;
    child->waiter = state->shared_from_this();
    return true;
}

}  // namespace engine
