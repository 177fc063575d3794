// Draws a tracked hand as a rigged mesh while enabled; switching it off hides the hand.
#pragma once

#include "platform/engine/component.h"
#include "platform/xr/hand_controller.h"

namespace xr {

class RiggedHandMeshVisualizer : public engine::Behaviour {
  public:
    RiggedHandMeshVisualizer() { set_name("RiggedHandMeshVisualizer"); }

    XRNode hand_node = XRNode::RightHand;

    bool showing() const { return is_active_and_enabled(); }
};

}  // namespace xr
