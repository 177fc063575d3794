// State of a simulated runtime that lives as long as one player: a new player (a restart) starts afresh.
#pragma once

#include <memory>

#include "platform/engine/main_thread.h"
#include "platform/engine/player.h"

namespace xr::detail {

template <class T>
T& per_player_state() {
    // Unlocked state: the simulated runtime is called from the frame loop only.
    TEVRIN_ASSERT_MAIN_THREAD();
    static std::weak_ptr<engine::MainThreadQueue> owner;
    static std::unique_ptr<T> state;
    engine::Player* player = engine::Player::current_or_null();
    const auto queue = player != nullptr ? player->main_thread_queue() : nullptr;
    if (!state || owner.lock() != queue) {
        state = std::make_unique<T>();
        owner = queue;
    }
    return *state;
}

}  // namespace xr::detail
