#include "frame_pacer.h"

#include <cmath>
#include <thread>

namespace app {

FramePacer::FramePacer(engine::Player& player) : player_(player), next_(std::chrono::steady_clock::now()) {}

bool FramePacer::real_time() const {
    return player_.clock().mode == engine::FrameClock::Mode::RealTime;
}

void FramePacer::frame() {
    player_.step();
    if (!real_time()) {
        return;
    }
    next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(player_.clock().fixed_delta));
    const auto now = std::chrono::steady_clock::now();
    if (next_ > now) {
        std::this_thread::sleep_until(next_);
    } else {
        next_ = now;  // a slow frame does not make the following ones rush
    }
}

void FramePacer::run_for(double seconds) {
    run_until(seconds, [] { return false; });
}

bool FramePacer::run_until(double seconds, const std::function<bool()>& done) {
    if (real_time()) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(seconds));
        while (!player_.quit_requested() && std::chrono::steady_clock::now() < end) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }
    const auto frames = static_cast<long long>(std::ceil(seconds / player_.clock().fixed_delta - 1e-9));
    for (long long i = 0; i < frames && !player_.quit_requested(); ++i) {
        if (done()) {
            return true;
        }
        frame();
    }
    return done();
}

}  // namespace app
