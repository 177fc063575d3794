// The desktop's head: a position and a yaw and pitch that tests and the console set.
#pragma once

#include "platform/xr/head_pose_source.h"

namespace xr {

class SimulatedHead : public HeadPoseSource {
  public:
    static constexpr float kMaxPitch = 90.0f;

    Pose head_pose() const override;

    engine::Vector3 position() const { return position_; }
    void set_position(engine::Vector3 position) { position_ = position; }
    // Degrees about the up axis; positive turns right.
    float yaw() const { return yaw_; }
    void set_yaw(float degrees) { yaw_ = degrees; }
    // Degrees about the right axis; positive looks down. Held to +-kMaxPitch, as a neck would.
    float pitch() const { return pitch_; }
    void set_pitch(float degrees);

  private:
    engine::Vector3 position_{0.0f};
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};

}  // namespace xr
