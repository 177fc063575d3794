// Keeps the XR runtime's tracking origin in one chosen mode: asks every running input subsystem for it,
// retries for a while after start-up, and asks again whenever the runtime reports a changed origin or
// boundary and whenever the application regains focus.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/xr/input_subsystem.h"
#include "platform/xr/tracking_origin.h"
#include "platform/xr/xr_rig.h"

namespace tevrin {

class OriginEnforcer : public engine::MonoBehaviour {
  public:
    static constexpr const char* LOG_MODE_BEFORE = "GetTrackingOriginMode before: ";
    static constexpr const char* LOG_MODE_SET = "TrySetTrackingOriginMode triggered";

    // Scene values.
    xr::TrackingOriginModeFlags DesiredMode = xr::TrackingOriginModeFlags::TrackingReference;
    engine::Ref<xr::XRRig> Origin;
    float _applyRetrySeconds = 0.25f;
    std::int32_t _maxRetries = 12;

    // Every input subsystem, running or not, as the last attempt (or enabling) found them.
    std::vector<xr::InputSubsystem*> _inputSubsystems;

    // One attempt: true when at least one running subsystem took the mode.
    bool ApplyOnce();
    // Up to _maxRetries attempts, _applyRetrySeconds apart, until one succeeds.
    engine::Routine ApplyLoop();

    void OnTrackingOriginUpdated(xr::InputSubsystem& s);
    void OnBoundaryChanged(xr::InputSubsystem& s);
    void OnFocusChanged(bool focus);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

  private:
    void RefillInputSubsystems() { _inputSubsystems = xr::InputSubsystem::instances(); }

    // Subscriptions to the subsystems found when enabled; they end when disabled.
    std::vector<engine::Connection> _subsystemConnections;
    bool _focusSubscribed = false;
};

}  // namespace tevrin
