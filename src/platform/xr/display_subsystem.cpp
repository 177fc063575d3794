/*
 * Each display subsystem enters itself in a process-wide list when constructed and leaves it when
 * destroyed, and a lookup walks that list for the first one running. One mutex guards both the
 * list and the flags of every subsystem. The list holds plain pointers and owns nothing.
 */
#include "platform/xr/display_subsystem.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace xr {

namespace {

// Subsystems are created and queried on the main thread, but the loader may stop one from elsewhere.
std::mutex& registry_mutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers hold registry_mutex() for as long as they use the returned reference.
std::vector<DisplaySubsystem*>& registry() {
    static std::vector<DisplaySubsystem*> subsystems;
    return subsystems;
}

}  // namespace

DisplaySubsystem::DisplaySubsystem(bool display_opaque) : display_opaque_(display_opaque) {
    std::lock_guard lock(registry_mutex());
    registry().push_back(this);
}

DisplaySubsystem::~DisplaySubsystem() {
    std::lock_guard lock(registry_mutex());
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void DisplaySubsystem::start() {
    std::lock_guard lock(registry_mutex());
    running_ = true;
}

void DisplaySubsystem::stop() {
    std::lock_guard lock(registry_mutex());
    running_ = false;
}

bool DisplaySubsystem::running() const {
    std::lock_guard lock(registry_mutex());
    return running_;
}

bool DisplaySubsystem::display_opaque() const {
    std::lock_guard lock(registry_mutex());
    return display_opaque_;
}

void DisplaySubsystem::set_display_opaque(bool opaque) {
    std::lock_guard lock(registry_mutex());
    display_opaque_ = opaque;
}

DisplaySubsystem* DisplaySubsystem::running_instance() {
    std::lock_guard lock(registry_mutex());
    for (DisplaySubsystem* subsystem : registry()) {
        // Reads the field directly: running() would lock the same non-recursive mutex a second
        // time on this thread, which is undefined behaviour.
        if (subsystem->running_) {
            return subsystem;
        }
    }
    return nullptr;
}

}  // namespace xr
