// A test fixture with a frame-stepping player, a temporary data directory and a log capture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/engine/engine.h"
#include "support/temp_dir.h"

namespace test_support {

class PlayerFixture : public ::testing::Test {
  protected:
    PlayerFixture();
    ~PlayerFixture() override;

    // Builds a fresh player on the same data directory, as after a restart of the app.
    void restart_player();
    engine::PlayerOptions options() const;

    engine::GameObject& create(const std::string& name, engine::GameObject* parent = nullptr,
                               bool active = true) {
        return player().create_object(name, parent, active);
    }
    void step(int frames = 1) { player().step(frames); }
    bool step_until(const std::function<bool()>& condition, int max_frames = 1000) {
        return player().step_until(condition, max_frames);
    }

    engine::Player& player() { return *player_; }
    const std::filesystem::path& data_dir() const { return data_dir_.path(); }

    TempDir data_dir_;
    engine::LogCapture log_;
    std::unique_ptr<engine::Player> player_;
};

}  // namespace test_support
