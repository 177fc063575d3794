// tevrin-client: the desktop build of the headset client.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "client_options.h"
#include "client_scene.h"
#include "platform/engine/player.h"

namespace {

engine::PlayerOptions player_options(const app::ClientOptions& options) {
    engine::PlayerOptions player;
    player.data_dir = options.data_dir;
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

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = app::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "tevrin-client: " << parsed.error << "\n\n" << app::usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::usage();
        return 0;
    }
    if (!parsed.options.connect) {
        std::cerr << "tevrin-client: nothing to do yet without --connect ADDRESS:PORT\n\n" << app::usage();
        return 2;
    }

    engine::Player player(player_options(parsed.options));
    const app::ClientScene scene(player, parsed.options);
    player.run([&] { return !scene.direct_connection()->finished(); });
    return report(scene);
}
