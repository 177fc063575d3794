// Steps the player at its frame rate: in real time for the program, frame by frame as fast as it goes
// when the player's clock is the fixed-step one (tests).
#pragma once

#include <chrono>
#include <functional>

#include "platform/engine/player.h"

namespace app {

class FramePacer {
  public:
    explicit FramePacer(engine::Player& player);

    // One frame, then (in real time) the rest of the frame's time asleep.
    void frame();
    // Frames until kUnchangedFrames in a row leave the scene as it was (which objects are up, where and how
    // big, what their texts say), so that what a frame's changes start (attaching, activation, layout) is
    // done and shown: a change made at the end of a frame shows in the next one's update, as the keyboard's
    // preview of the field it has just bound. At most kMostSettleFrames frames, as something that keeps
    // moving never settles.
    void settle();
    static constexpr int kUnchangedFrames = 2;
    static constexpr int kMostSettleFrames = 12;
    // Frames for this long; stops early when the application quits.
    void run_for(double seconds);
    // Frames until `done` holds (checked before each frame) or the time is up; whether `done` held.
    bool run_until(double seconds, const std::function<bool()>& done);

    bool real_time() const;

  private:
    engine::Player& player_;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace app
