/*
 * Runtime events, enabling and regained focus all end in ApplyOnce, which lists the input
 * subsystems afresh before asking for DesiredMode. Enabling and focus go through ApplyLoop and so
 * retry, while a runtime event makes a single attempt. OnEnable and OnDisable bound the time in
 * which events and focus changes are heard.
 */
#include "frontend/alignment/origin_enforcer.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/player.h"

namespace tevrin {

void OriginEnforcer::Awake() {
    if (!Origin) {
        Origin = engine::find_object_of_type<xr::XRRig>();
    }
}

void OriginEnforcer::OnEnable() {
    TEVRIN_ASSERT_MAIN_THREAD();
    RefillInputSubsystems();
    // Old connections go first, so that one event does not reach this object through two
    // subscriptions.
    _subsystemConnections.clear();
    for (xr::InputSubsystem* subsystem : _inputSubsystems) {
        _subsystemConnections.push_back(subsystem->tracking_origin_updated.connect(
            [this](xr::InputSubsystem& s) { OnTrackingOriginUpdated(s); }));
        _subsystemConnections.push_back(
            subsystem->boundary_changed.connect([this](xr::InputSubsystem& s) { OnBoundaryChanged(s); }));
    }
    _focusSubscribed = true;
    start_coroutine(ApplyLoop());
}

void OriginEnforcer::OnDisable() {
    // Loops still running go on; only the subscriptions end.
    _subsystemConnections.clear();
    _focusSubscribed = false;
}

void OriginEnforcer::OnApplicationFocus(bool focused) {
    // Focus arrives as an override, not a connection, so this flag does for it what clearing the
    // connections does for the events.
    if (_focusSubscribed) {
        OnFocusChanged(focused);
    }
}

bool OriginEnforcer::ApplyOnce() {
    TEVRIN_ASSERT_MAIN_THREAD();
    RefillInputSubsystems();
    bool result = false;
    // A copy, so that whatever a subsystem does meanwhile cannot disturb the walk.
    const std::vector<xr::InputSubsystem*> subsystems = _inputSubsystems;
    for (xr::InputSubsystem* subsystem : subsystems) {
        if (!subsystem->running()) {
            continue;
        }
        engine::Log::info(LOG_MODE_BEFORE + xr::to_string(subsystem->tracking_origin_mode()));
        // The support test short-circuits: a subsystem that does not offer the mode is not asked
        // to switch.
        if (xr::any(subsystem->supported_tracking_origin_modes() & DesiredMode) &&
            subsystem->try_set_tracking_origin_mode(DesiredMode)) {
            engine::Log::info(LOG_MODE_SET);
            result = true;
        }
    }
    if (Origin && DesiredMode == xr::TrackingOriginModeFlags::Floor) {
        // Heights in floor mode are already measured from the floor, so a further offset would
        // raise the camera twice.
        Origin->set_camera_height_offset(0.0f);
    }
    return result;
}

engine::Routine OriginEnforcer::ApplyLoop() {
    // With 12 retries and 0.25 s, the last attempt starts about 2.75 s after the first. A count of
    // 0 or less makes no attempt.
    for (std::int32_t i = 0; i < _maxRetries; ++i) {
        if (ApplyOnce()) {
            co_return;
        }
        co_await engine::Seconds{_applyRetrySeconds};
    }
}

void OriginEnforcer::OnTrackingOriginUpdated(xr::InputSubsystem& /*s*/) {
    ApplyOnce();
}

void OriginEnforcer::OnBoundaryChanged(xr::InputSubsystem& /*s*/) {
    ApplyOnce();
}

void OriginEnforcer::OnFocusChanged(bool focus) {
    if (focus) {
        start_coroutine(ApplyLoop());
    }
}

}  // namespace tevrin
