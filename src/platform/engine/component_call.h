// The guard for the engine's calls into a component (Awake, OnEnable, Start, Update, OnDestroy...): what
// one throws is logged with the call and the object it was made on, and the scene goes on.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/guarded_call.h"

namespace engine {

class Component;

namespace detail {
// "<what> on \"<object>\"", or "<what> of a destroyed component".
std::string component_call_name(std::string_view what, const Component& component);
}  // namespace detail

template <class Fn>
void call_component_guarded(std::string_view what, const Component& component, Fn&& call) noexcept {
    // The name is only made when something threw.
    call_guarded([what, &component] { return detail::component_call_name(what, component); },
                 std::forward<Fn>(call));
}

}  // namespace engine
