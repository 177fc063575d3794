// tevrin-client: the desktop build of the headset client.
#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "client_log.h"
#include "client_options.h"
#include "client_scene.h"
#include "console.h"
#include "data_dir_lock.h"
#include "platform/engine/application.h"
#include "platform/engine/player.h"
#include "scene_commands.h"
#include "scripted_connect.h"

namespace {

// Exit status when the script file cannot be opened (sysexits' "no input").
constexpr int kNoInputExitCode = 66;
// Exit status when no data directory is named and none can be found (sysexits' "configuration error").
constexpr int kNoDataDirExitCode = 78;

engine::PlayerOptions player_options(const app::ClientOptions& options,
                                     const std::filesystem::path& data_dir) {
    engine::PlayerOptions player;
    player.data_dir = data_dir;
    player.device_name = options.device_name;
    player.clock = engine::FrameClock::Mode::RealTime;
    return player;
}

std::unique_ptr<app::ConsoleInput> open_console_input(const app::ClientOptions& options) {
    if (options.script.empty()) {
        return std::make_unique<app::ConsoleInput>(0);
    }
    const int fd = ::open(options.script.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::cerr << "tevrin-client: cannot read " << options.script.string() << ": " << std::strerror(errno)
                  << "\n";
        return nullptr;
    }
    return std::make_unique<app::ConsoleInput>(fd, true);
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = app::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.exit_code) {
        std::cout << parsed.output;
        std::cerr << parsed.error;
        return *parsed.exit_code;
    }
    const auto& options = parsed.options;
    std::unique_ptr<app::ConsoleInput> input;
    if (!options.connect) {
        input = open_console_input(options);
        if (!input) {
            return kNoInputExitCode;
        }
    }

    const auto data_dir =
        options.data_dir.empty() ? engine::Application::default_data_path() : options.data_dir;
    if (data_dir.empty()) {
        std::cerr << "tevrin-client: no data directory: HOME is not set and XDG_DATA_HOME is not an absolute "
                     "path; name one with --data-dir DIR\n";
        return kNoDataDirExitCode;
    }
    // Before anything reads or tidies the directory: a second client leaves it exactly as it was.
    const app::DataDirLock lock(data_dir);
    if (lock.state() == app::DataDirLock::State::HeldElsewhere) {
        std::cerr << "tevrin-client: the data directory " << data_dir.string()
                  << " is in use by another tevrin-client\n";
        return app::kDataDirInUseExitCode;
    }
    if (lock.state() == app::DataDirLock::State::Unavailable) {
        // Another client might hold it without this one knowing: running on would risk its history.
        std::cerr << "tevrin-client: the data directory " << data_dir.string() << " " << lock.reason()
                  << "; it cannot be guarded against another tevrin-client\n";
        return app::kDataDirUnusableExitCode;
    }
    const app::ClientLog log(data_dir, options.verbose, std::cerr);
    engine::Player player(player_options(options, data_dir));
    const app::ClientScene scene(player, options);
    if (options.connect) {
        return app::run_scripted_connect(player, scene.menu(), *options.connect, std::cout, std::cerr);
    }
    app::Console console(player, *input, std::cout);
    app::add_scene_commands(console, player, scene.menu());
    console.run();
    return 0;
}
