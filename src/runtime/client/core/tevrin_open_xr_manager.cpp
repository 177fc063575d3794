/*
 * Drives the engine's active XR loader through its four steps, in two pairs: initialize then
 * start, and stop then deinitialize. Each step passes its result through Checked, which logs a
 * failure, and RunBoth joins the pair into one result and turns exceptions into a logged false.
 * The class keeps no state of its own.
 */
#include "runtime/client/core/tevrin_open_xr_manager.h"

#include <exception>
#include <string>

#include "platform/engine/log.h"
#include "platform/xr/general_settings.h"

namespace tevrin {

namespace {

constexpr const char* kTag = "[VEXOOpenXRManager] : ";

// Looked up anew for every step, so no reference to a loader is kept between calls.
xr::Loader& ActiveLoader() {
    return xr::GeneralSettings::instance().manager().active_loader();
}

bool Checked(bool succeeded, const char* failure) {
    if (!succeeded) {
        engine::Log::error(std::string(kTag) + failure);
    }
    return succeeded;
}

// The error's message, a line feed and its stack (empty where the error carries none).
void LogError(const std::exception& error) {
    const auto* traced = dynamic_cast<const xr::XrError*>(&error);
    engine::Log::error(std::string(error.what()) + "\n" + (traced != nullptr ? traced->stack_trace() : ""));
}

// A step that was not requested counts as succeeded: with (false, true) the result is that of the
// second step alone.
template <class First, class Second>
bool RunBoth(bool first_requested, First first, bool second_requested, Second second) {
    try {
        // Both results are stored before they are combined, so a first step that returns false
        // does not short-circuit the second. One that throws does skip it, since control goes
        // straight to the catch.
        const bool first_result = first_requested ? first() : true;
        const bool second_result = second_requested ? second() : true;
        return first_result && second_result;
    } catch (const std::exception& error) {
        LogError(error);
        return false;
    }
}

}  // namespace

bool TevrinOpenXRManager::InitAndStartOpenXRRuntime(bool init, bool start) {
    return RunBoth(
        init, [this] { return InitializeXR(); }, start, [this] { return StartXR(); });
}

bool TevrinOpenXRManager::StopAndDeinitOpenXRRuntime(bool stop, bool deinit) {
    return RunBoth(
        stop, [this] { return StopXR(); }, deinit, [this] { return DeinitializeXR(); });
}

bool TevrinOpenXRManager::InitializeXR() {
    return Checked(ActiveLoader().initialize(), "Initializing the engine's OpenXR loader failed.");
}

bool TevrinOpenXRManager::StartXR() {
    return Checked(ActiveLoader().start(), "Starting the engine's OpenXR session failed.");
}

bool TevrinOpenXRManager::StopXR() {
    return Checked(ActiveLoader().stop(), "Stopping the engine's OpenXR session failed.");
}

bool TevrinOpenXRManager::DeinitializeXR() {
    return Checked(ActiveLoader().deinitialize(), "Deinitializing the engine's OpenXR loader failed.");
}

}  // namespace tevrin
