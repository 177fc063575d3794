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
#include "platform/engine/application.h"
#include "platform/engine/player.h"
#include "scene_commands.h"

namespace {

// Exit status when the script file cannot be opened (sysexits' "no input").
constexpr int kNoInputExitCode = 66;

engine::PlayerOptions player_options(const app::ClientOptions& options,
                                     const std::filesystem::path& data_dir) {
    engine::PlayerOptions player;
    player.data_dir = data_dir;
    player.device_name = options.device_name;
    player.clock = engine::FrameClock::Mode::RealTime;
    return player;
}

// What the user sees when the session is over: exit 0 for a normal end, 1 for a failure.
int report(const app::ClientScene& scene) {
    const auto* connection = scene.direct_connection();
    const auto end_text = scene.host_activity().last_end_text();
    if (!connection->error().empty()) {
        std::cout << "Unable to connect: " << connection->error() << "\n";
        return 1;
    }
    std::cout << "Native session ended: " << end_text.value_or("(no end text from the host)") << "\n";
    std::cout << (connection->failed() ? "Unable to connect to the server." : "Disconnected from the server.")
              << "\n";
    return connection->failed() ? 1 : 0;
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
    const app::ClientLog log(data_dir, options.verbose, std::cerr);
    engine::Player player(player_options(options, data_dir));
    const app::ClientScene scene(player, options);
    if (options.connect) {
        player.run([&] { return !scene.direct_connection()->finished(); });
        return report(scene);
    }
    app::Console console(player, *input, std::cout);
    app::add_scene_commands(console, player, scene.menu());
    console.run();
    return 0;
}
