// Steps the player at its frame rate: in real time for the program, frame by frame as fast as it goes
// when the player's clock is the fixed-step one (tests).
#pragma once

#include <chrono>

#include "platform/engine/player.h"

namespace app {

class FramePacer {
  public:
    explicit FramePacer(engine::Player& player);

    // One frame, then (in real time) the rest of the frame's time asleep.
    void frame();
    // Frames for this long; stops early when the application quits.
    void run_for(double seconds);

    bool real_time() const;

  private:
    engine::Player& player_;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace app
