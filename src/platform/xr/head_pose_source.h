// Where the user's head is. While enabled, a source moves the main camera to its pose early in each frame,
// before pending Starts and Update, so every component of the frame sees the same head.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/xr/pose.h"

namespace xr {

class HeadPoseSource : public engine::MonoBehaviour {
  public:
    // In the tracking space: local to the main camera's parent (the rig), world space without one.
    virtual Pose head_pose() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void move_main_camera() const;
    engine::Connection early_frame_;
};

}  // namespace xr
