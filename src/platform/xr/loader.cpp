/*
 * Plays the runtime's four steps through run(), which records the call, reads the preset outcome,
 * changes the state only on success and then tells the observer. The state is not consulted
 * beforehand, so the order of steps is up to the caller: start() can succeed before initialize().
 */
#include "platform/xr/loader.h"

#include <algorithm>

namespace xr {

const char* to_string(LoaderStep step) {
    switch (step) {
        case LoaderStep::Initialize:
            return "initialize";
        case LoaderStep::Start:
            return "start";
        case LoaderStep::Stop:
            return "stop";
        case LoaderStep::Deinitialize:
            return "deinitialize";
    }
    return "unknown";
}

bool OpenXrLoader::initialize() {
    return run(LoaderStep::Initialize);
}

bool OpenXrLoader::start() {
    return run(LoaderStep::Start);
}

bool OpenXrLoader::stop() {
    return run(LoaderStep::Stop);
}

bool OpenXrLoader::deinitialize() {
    return run(LoaderStep::Deinitialize);
}

void OpenXrLoader::set_outcome(LoaderStep step, bool succeeds) {
    // The step's value is the array index, so the enumerators have to run from 0 and match the
    // size of outcomes_.
    outcomes_[static_cast<std::size_t>(step)] = succeeds;
}

int OpenXrLoader::call_count(LoaderStep step) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), step));
}

bool OpenXrLoader::run(LoaderStep step) {
    // Recorded before the outcome is looked at, so call_count() includes failed steps.
    calls_.push_back(step);
    const bool succeeded = outcomes_[static_cast<std::size_t>(step)];
    if (succeeded) {
        switch (step) {
            case LoaderStep::Initialize:
                initialized_ = true;
                break;
            case LoaderStep::Start:
                running_ = true;
                break;
            case LoaderStep::Stop:
                running_ = false;
                break;
            case LoaderStep::Deinitialize:
                // Deinitializing also ends the running state, even when no stop() came before it.
                running_ = false;
                initialized_ = false;
                break;
        }
    }
    // Outside the success branch, so the observer hears of failures too.
    if (observer_) {
        observer_(step, succeeded);
    }
    return succeeded;
}

}  // namespace xr
