/*
 * Forwards static calls to the current Player, which is looked up anew on each call, so no player
 * state is kept here. The setters for quality, screen and cursor only store a value in the
 * player's settings, and the matching getter reads the same field back. The default data path and
 * the host name come from the operating system instead and need no player.
 */
#include "platform/engine/application.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/engine/player.h"

namespace engine {

std::filesystem::path Application::persistent_data_path() {
    const auto& path = Player::current().storage().data_dir();
    // A failed creation is dropped, so the path is returned whether or not the folder exists.
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path;
}

std::filesystem::path Application::streaming_assets_path() {
    return Player::current().storage().packaged_dir();
}
std::string Application::device_name() {
    return Player::current().settings().device_name();
}
void Application::quit() {
    Player::current().quit();
}
bool Application::is_quitting() {
    return Player::current().quit_requested();
}
bool Application::is_focused() {
    return Player::current().focused();
}
bool Application::is_paused() {
    return Player::current().paused();
}
Preferences& Application::preferences() {
    return Player::current().storage().preferences();
}

std::filesystem::path Application::default_data_path() {
    // A relative base would name a folder under wherever the program was started: it is ignored.
    const auto absolute = [](const char* name) {
        const char* value = std::getenv(name);
        // Unset, empty and relative values all give an empty path, which the callers test for:
        // "data" is dropped, "/srv/data" is kept. In an empty value, value[0] is the terminating
        // NUL, so the read stays in range.
        return value != nullptr && value[0] == '/' ? std::filesystem::path(value) : std::filesystem::path();
    };
    if (const auto xdg = absolute("XDG_DATA_HOME"); !xdg.empty()) {
        return xdg / "tevrin-client";
    }
    // With XDG_DATA_HOME=share and HOME=/home/u, the first is relative, so the result is
    // /home/u/.local/share/tevrin-client.
    if (const auto home = absolute("HOME"); !home.empty()) {
        return home / ".local" / "share" / "tevrin-client";
    }
    return {};
}

std::string Application::host_name() {
    // A truncated name may come back unterminated; the zeroed array and a length one short of it
    // keep the last byte NUL.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof(name) - 1) != 0 || name[0] == '\0') {
        return "localhost";
    }
    return name;
}

int QualitySettings::level() {
    return Player::current().settings().quality_level;
}
void QualitySettings::set_level(int level) {
    Player::current().settings().quality_level = level;
}
FullScreenMode Screen::mode() {
    return Player::current().settings().screen_mode;
}
void Screen::set_mode(FullScreenMode mode) {
    Player::current().settings().screen_mode = mode;
}
int Screen::sleep_timeout() {
    return Player::current().settings().sleep_timeout;
}
void Screen::set_sleep_timeout(int timeout) {
    Player::current().settings().sleep_timeout = timeout;
}
bool Cursor::visible() {
    return Player::current().settings().cursor_visible;
}
void Cursor::set_visible(bool visible) {
    Player::current().settings().cursor_visible = visible;
}

void Profiler::begin_sample(const std::string& name) {
    Player::current().profiler().begin_sample(name);
}
// Takes no name, so it cannot say which sample it closes; ProfilerScope pairs the two calls by
// scope.
void Profiler::end_sample() {
    Player::current().profiler().end_sample();
}
int Profiler::begin_count(const std::string& name) {
    return Player::current().profiler().begin_count(name);
}
int Profiler::open_samples() {
    return Player::current().profiler().open_samples();
}

}  // namespace engine
