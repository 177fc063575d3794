// The XR rig: the root of the tracked camera and hands. Its camera height offset lifts the camera above
// the tracking origin, for modes whose origin is not on the floor.
#pragma once

#include "platform/engine/component.h"

namespace xr {

class XRRig : public engine::Behaviour {
  public:
    XRRig() { set_name("XRRig"); }

    float camera_height_offset() const { return camera_height_offset_; }
    void set_camera_height_offset(float metres) { camera_height_offset_ = metres; }

  private:
    float camera_height_offset_ = 1.6f;  // about a standing user's eye height
};

}  // namespace xr
