/*
 * Implements message dispatch by name, switching a behaviour on and off, and starting and stopping
 * routines. A switch reaches the player only once the component is awoken and its object active;
 * before that just the flag changes. A started routine is listed by its owner and registered with
 * the player.
 */
#include "platform/engine/component.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/player.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

bool Component::is_active_and_enabled() const {
    return owner_ != nullptr && !destroyed() && is_enabled() && owner_->active_in_hierarchy();
}

void Component::register_message(const std::string& operation, MessageHandler handler) {
    // Registering the same operation again replaces its earlier handler.
    messages_[operation] = std::move(handler);
}

bool Component::receive_message(const std::string& operation, const std::string& text) {
    auto it = messages_.find(operation);
    if (it == messages_.end()) {
        return false;
    }
    auto handler = it->second;  // the handler may register messages while it runs
    handler(text);
    return true;
}

void Behaviour::set_enabled(bool enabled) {
    TEVRIN_ASSERT_MAIN_THREAD();
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    GameObject* owner = &game_object();
    if (owner == nullptr || destroyed() || !awoken() || !owner->active_in_hierarchy()) {
        return;
    }
    owner->player().set_component_enabled(*this, enabled);
}

MonoBehaviour::~MonoBehaviour() {
    stop_all_coroutines();
}

Coroutine MonoBehaviour::start_coroutine(Routine routine) {
    TEVRIN_ASSERT_MAIN_THREAD();
    if (destroyed() || !game_object().active_in_hierarchy()) {
        Log::error("Coroutine couldn't be started because the game object '" + game_object().name() +
                   "' is inactive!");
        return {};
    }
    auto state = routine.release();
    if (!state) {
        return {};
    }
    // The owner and both registrations are set before the first resume, because that runs the
    // routine's body at once and the body may itself stop or start routines on this component.
    state->owner = this;
    routines_.push_back(state);
    game_object().player().register_routine(state);
    detail::resume(state);
    return Coroutine(state);
}

void MonoBehaviour::stop_coroutine(const Coroutine& coroutine) {
    // An empty handle, or one whose routine belongs to another component, is ignored.
    if (coroutine && coroutine.state()->owner == this) {
        coroutine.state()->stop();
    }
}

void MonoBehaviour::stop_all_coroutines() {
    // Iterates over a copy, so the loop stays valid and each state alive even if stopping one
    // changes routines_.
    auto routines = routines_;
    for (const auto& state : routines) {
        state->stop();
    }
}

std::size_t MonoBehaviour::running_coroutines() const {
    // Finished routines still in the list are not counted.
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->done; }));
}

}  // namespace engine
