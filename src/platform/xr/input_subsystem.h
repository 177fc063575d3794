// The XR runtime's input subsystems: each keeps a tracking origin in one of the modes it supports and
// reports when the origin or the play-area boundary changed. The simulated runtime's subsystems are
// created, started and stopped by whoever stands in for the headset (the app, the console, tests).
#pragma once

#include <vector>

#include "platform/engine/event.h"
#include "platform/xr/tracking_origin.h"

namespace xr {

class InputSubsystem {
  public:
    explicit InputSubsystem(TrackingOriginModeFlags supported = TrackingOriginModeFlags::Device |
                                                                TrackingOriginModeFlags::Floor,
                            TrackingOriginModeFlags current = TrackingOriginModeFlags::Device);
    ~InputSubsystem();
    InputSubsystem(const InputSubsystem&) = delete;
    InputSubsystem& operator=(const InputSubsystem&) = delete;

    void start() { running_ = true; }
    void stop() { running_ = false; }
    bool running() const { return running_; }

    TrackingOriginModeFlags tracking_origin_mode() const { return mode_; }
    TrackingOriginModeFlags supported_tracking_origin_modes() const { return supported_; }
    void set_supported_tracking_origin_modes(TrackingOriginModeFlags supported) { supported_ = supported; }

    // Succeeds for one single supported mode on a running subsystem, unless the runtime refuses modes.
    bool try_set_tracking_origin_mode(TrackingOriginModeFlags mode);
    // A runtime that lists modes it then will not switch to.
    void set_refuses_modes(bool refuses) { refuses_modes_ = refuses; }

    // The runtime's reports; each event passes the subsystem that raised it.
    void report_tracking_origin_updated() { tracking_origin_updated.invoke(*this); }
    void report_boundary_changed() { boundary_changed.invoke(*this); }
    engine::Event<InputSubsystem&> tracking_origin_updated;
    engine::Event<InputSubsystem&> boundary_changed;

    // Every input subsystem that exists, running or not, in creation order.
    static std::vector<InputSubsystem*> instances();

  private:
    TrackingOriginModeFlags supported_;
    TrackingOriginModeFlags mode_;
    bool running_ = false;
    bool refuses_modes_ = false;
};

}  // namespace xr
