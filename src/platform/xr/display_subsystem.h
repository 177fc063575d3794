// The XR runtime's display: running while the runtime runs, and whether the headset's display is opaque.
#pragma once

namespace xr {

class DisplaySubsystem {
  public:
    // A headset with a see-through display passes false.
    explicit DisplaySubsystem(bool display_opaque = true);
    ~DisplaySubsystem();
    DisplaySubsystem(const DisplaySubsystem&) = delete;
    DisplaySubsystem& operator=(const DisplaySubsystem&) = delete;

    void start();
    void stop();
    bool running() const;

    bool display_opaque() const;
    void set_display_opaque(bool opaque);

    // The first running display subsystem, in creation order; null when none runs.
    static DisplaySubsystem* running_instance();

  private:
    bool running_ = false;
    bool display_opaque_;
};

}  // namespace xr
