// Frame time: fixed steps for tests, real time for the app.
#pragma once

#include <chrono>

namespace engine {

struct FrameClock {
    enum class Mode { FixedDelta, RealTime };
    Mode mode = Mode::FixedDelta;
    float fixed_delta = 1.0f / 72.0f;  // the headset's frame rate
    float time_scale = 1.0f;

    double time = 0.0;           // scaled seconds at the start of the current frame
    double unscaled_time = 0.0;  // unscaled seconds at the start of the current frame
    float delta_time = 0.0f;     // scaled length of the previous frame
    float unscaled_delta_time = 0.0f;
    long long frame_count = 0;     // frames finished so far
    double realtime_offset = 0.0;  // time spent blocked outside frames (sleeps)
    std::chrono::steady_clock::time_point last_frame_end = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point started = last_frame_end;

    void advance();
    double realtime_since_startup() const;
};

// Static view of the current player's clock, as components read it.
class Time {
  public:
    static float delta_time();
    static float unscaled_delta_time();
    static double time();
    static double unscaled_time();
    static double realtime_since_startup();
    static long long frame_count();
    static float time_scale();
    static void set_time_scale(float scale);
};

}  // namespace engine
