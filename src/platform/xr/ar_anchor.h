// The AR-anchor component: pins its object to a point the headset tracks.
#pragma once

#include "platform/engine/component.h"

namespace xr {

class ARAnchor : public engine::Behaviour {
  public:
    ARAnchor() { set_name("ARAnchor"); }
};

}  // namespace xr
