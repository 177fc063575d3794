/*
 * Advances the frame clock and gives components static access to the current player's clock. Fixed
 * mode steps by a set amount whatever the wall clock says; real-time mode measures from the
 * previous advance.
 */
#include "platform/engine/time.h"

#include <algorithm>

#include "platform/engine/player.h"

namespace engine {

void FrameClock::advance() {
    const auto now = std::chrono::steady_clock::now();
    float delta = fixed_delta;
    if (mode == Mode::RealTime) {
        // A long stall (a blocking call) counts as one slow frame, not as a jump in game time.
        delta = std::min(std::chrono::duration<float>(now - last_frame_end).count(), 1.0f / 3.0f);
    }
    // Takes the uncapped time, so the rest of a long stall is dropped, not made up later: after 2
    // s, game time gains 1/3 s.
    last_frame_end = now;
    unscaled_delta_time = delta;
    delta_time = delta * time_scale;
    unscaled_time += delta;
    time += static_cast<double>(delta) * time_scale;
    ++frame_count;
}

double FrameClock::realtime_since_startup() const {
    if (mode == Mode::RealTime) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    // In fixed mode this value stands still within a frame unless realtime_offset changes.
    return unscaled_time + realtime_offset;
}

float Time::delta_time() {
    return Player::current().clock().delta_time;
}
float Time::unscaled_delta_time() {
    return Player::current().clock().unscaled_delta_time;
}
double Time::time() {
    return Player::current().clock().time;
}
double Time::unscaled_time() {
    return Player::current().clock().unscaled_time;
}
double Time::realtime_since_startup() {
    return Player::current().clock().realtime_since_startup();
}
long long Time::frame_count() {
    return Player::current().clock().frame_count;
}
float Time::time_scale() {
    return Player::current().clock().time_scale;
}
void Time::set_time_scale(float scale) {
    // A negative scale becomes 0, which stops scaled time while unscaled time goes on.
    Player::current().clock().time_scale = std::max(scale, 0.0f);
}

}  // namespace engine
