// What the player tells components about the application: folders, device, quit, focus and pause.
#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/application_settings.h"

namespace engine {

class Preferences;

class Application {
  public:
    // The per-application data directory (created when first asked for).
    static std::filesystem::path persistent_data_path();
    // The read-only packaged-data directory.
    static std::filesystem::path streaming_assets_path();
    // The device's system name (a setting of the player, by default the host name).
    static std::string device_name();
    static void quit();
    static bool is_quitting();
    static bool is_focused();
    static bool is_paused();
    static Preferences& preferences();

    // $XDG_DATA_HOME/tevrin-client, else $HOME/.local/share/tevrin-client; each only when it is an
    // absolute path. Empty when neither is.
    static std::filesystem::path default_data_path();
    static std::string host_name();
};

// Display and input state the app may set; the desktop build only keeps it.
struct QualitySettings {
    static int level();
    static void set_level(int level);
};

struct Screen {
    static FullScreenMode mode();
    static void set_mode(FullScreenMode mode);
    static int sleep_timeout();
    static void set_sleep_timeout(int timeout);
};

struct Cursor {
    static bool visible();
    static void set_visible(bool visible);
};

// Profiler markers; counted so tests can see which sections ran.
class Profiler {
  public:
    static void begin_sample(const std::string& name);
    static void end_sample();
    static int begin_count(const std::string& name);
    static int open_samples();
};

// Begins a sample and ends it when the scope ends.
class ProfilerScope {
  public:
    explicit ProfilerScope(const std::string& name) { Profiler::begin_sample(name); }
    ~ProfilerScope() { Profiler::end_sample(); }
    ProfilerScope(const ProfilerScope&) = delete;
    ProfilerScope& operator=(const ProfilerScope&) = delete;
};

}  // namespace engine
