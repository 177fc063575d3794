// Routines: C++20 coroutines that continue across frames, owned by a MonoBehaviour.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class MonoBehaviour;
class Routine;

// Waits a routine can co_await.
struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    float seconds;  // scaled time
};
struct SecondsRealtime {
    float seconds;  // unscaled time
};
struct Until {
    std::function<bool()> condition;
};
struct While {
    std::function<bool()> condition;
};

namespace detail {

enum class WaitKind { None, NextFrame, EndOfFrame, ScaledTime, UnscaledTime, Condition, Routine };

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    std::coroutine_handle<> handle;
    MonoBehaviour* owner = nullptr;
    WaitKind wait = WaitKind::None;
    long long wait_frame = 0;
    double wake_time = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;  // the routine this one waits for
    std::shared_ptr<RoutineState> waiter;   // the routine waiting for this one
    bool running = false;
    bool done = false;
    bool stop_requested = false;

    ~RoutineState();
    // Stops the routine: its frame is freed now, or after it suspends when it is running.
    void stop();
    void destroy_frame();
};

// Resumes a routine and tidies up when it finishes or was stopped meanwhile.
void resume(std::shared_ptr<RoutineState> state);
void set_wait(RoutineState& state, WaitKind kind);

}  // namespace detail

// Handle to a started routine: it can be awaited by another routine and stopped.
class Coroutine {
  public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    bool done() const { return !state_ || state_->done; }
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<detail::RoutineState>& state() const { return state_; }
    bool operator==(const Coroutine&) const = default;

  private:
    std::shared_ptr<detail::RoutineState> state_;
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        detail::RoutineState* state;
        detail::WaitKind kind;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const { detail::set_wait(*state, kind); }
        void await_resume() const noexcept {}
    };

    struct RoutineAwaiter {
        detail::RoutineState* state;
        std::shared_ptr<detail::RoutineState> child;
        bool await_ready() const noexcept { return !child || child->done; }
        bool await_suspend(std::coroutine_handle<>);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::shared_ptr<detail::RoutineState> state = std::make_shared<detail::RoutineState>();

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(Seconds wait);
        WaitAwaiter await_transform(SecondsRealtime wait);
        WaitAwaiter await_transform(Until wait);
        WaitAwaiter await_transform(While wait);
        RoutineAwaiter await_transform(const Coroutine& other);
        RoutineAwaiter await_transform(Routine&& nested);
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) {
            handle_.destroy();
        }
    }

    // Hands the coroutine frame over to its state; the Routine is empty afterwards.
    std::shared_ptr<detail::RoutineState> release();

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace engine
