/*
 * Builds each test's player on a temporary folder and destroys it before that folder and the log
 * capture go.
 */
#include "support/player_fixture.h"

namespace test_support {

PlayerFixture::PlayerFixture() : player_(std::make_unique<engine::Player>(options())) {}

PlayerFixture::~PlayerFixture() {
    player_.reset();
}

engine::PlayerOptions PlayerFixture::options() const {
    engine::PlayerOptions options;
    options.data_dir = data_dir_.path();
    options.packaged_dir = data_dir_.path() / "packaged";
    options.device_name = "test-headset";
    options.simulate_sleep = true;
    return options;
}

void PlayerFixture::restart_player() {
    // Reset first: assigning alone would construct the new player while the old one is still
    // alive.
    player_.reset();
    player_ = std::make_unique<engine::Player>(options());
}

}  // namespace test_support
