/*
 * Lists the existing input subsystems in a vector that the constructor adds to and the destructor
 * removes from, and decides whether a tracking origin mode may be taken. The list has no lock;
 * creating, destroying and listing assert the main thread instead.
 */
#include "platform/xr/input_subsystem.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/engine/main_thread.h"

namespace xr {

namespace {

// Main-thread only: subsystems are created, listed and destroyed from the frame loop.
std::vector<InputSubsystem*>& registry() {
    static std::vector<InputSubsystem*> subsystems;
    return subsystems;
}

}  // namespace

InputSubsystem::InputSubsystem(TrackingOriginModeFlags supported, TrackingOriginModeFlags current)
    : supported_(supported), mode_(current) {
    TEVRIN_ASSERT_MAIN_THREAD();
    registry().push_back(this);
}

InputSubsystem::~InputSubsystem() {
    TEVRIN_ASSERT_MAIN_THREAD();
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool InputSubsystem::try_set_tracking_origin_mode(TrackingOriginModeFlags mode) {
    // Exactly one set bit means one single mode. Several combined modes count more than one and an
    // empty value counts 0, so both are refused.
    const bool single = std::popcount(static_cast<std::uint32_t>(mode)) == 1;
    if (!running_ || refuses_modes_ || !single || !any(supported_ & mode)) {
        return false;
    }
    mode_ = mode;
    return true;
}

std::vector<InputSubsystem*> InputSubsystem::instances() {
    TEVRIN_ASSERT_MAIN_THREAD();
    // Returns a copy, so creating or destroying a subsystem does not disturb a caller's loop over
    // it.
    return registry();
}

}  // namespace xr
