// The application's identity and the display and input settings it may set; the desktop build only keeps
// the settings.
#pragma once

#include <string>
#include <utility>

namespace engine {

enum class FullScreenMode { ExclusiveFullScreen, FullScreenWindow, MaximizedWindow, Windowed };

class ApplicationSettings {
  public:
    explicit ApplicationSettings(std::string device_name) : device_name_(std::move(device_name)) {}

    // The device's system name; fixed for the run.
    const std::string& device_name() const { return device_name_; }

    int quality_level = 0;
    FullScreenMode screen_mode = FullScreenMode::FullScreenWindow;
    int sleep_timeout = -2;
    bool cursor_visible = true;

  private:
    std::string device_name_;
};

}  // namespace engine
