// The engine's boundary for code it calls on behalf of the app: an event handler, a component's frame
// phase, a main-thread task. An exception that reaches it is logged and goes no further, so one failing
// handler neither ends the frame for the others nor terminates the program.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
void log_stopped_call(std::string_view where, std::string_view what) noexcept;
}  // namespace detail

// Runs `call`; what it throws is logged as "<where> stopped by an error: <what>". `where` is a text, or a
// function that makes it, so that a call that does not throw builds no text.
template <class Where, class Fn>
void call_guarded(Where&& where, Fn&& call) noexcept {
    auto log = [&](std::string_view what) {
        if constexpr (std::is_invocable_v<Where>) {
            try {
                detail::log_stopped_call(std::forward<Where>(where)(), what);
            } catch (...) {
                detail::log_stopped_call("A call", what);
            }
        } else {
            detail::log_stopped_call(where, what);
        }
    };
    try {
        std::forward<Fn>(call)();
    } catch (const std::exception& error) {
        log(error.what());
    } catch (...) {
        log("an unknown error");
    }
}

}  // namespace engine
