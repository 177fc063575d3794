// Which hand a tracked articulated hand or controller belongs to.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"

namespace xr {

// The platform's tracked nodes, with its numbering.
enum class XRNode : std::int32_t {
    LeftEye = 0,
    RightEye = 1,
    CenterEye = 2,
    Head = 3,
    LeftHand = 4,
    RightHand = 5,
    GameController = 6,
    TrackingReference = 7,
    HardwareTracker = 8,
};

// Sits on a hand's or controller's object (or an ancestor of its ray).
class ArticulatedHandController : public engine::Behaviour {
  public:
    XRNode hand_node = XRNode::RightHand;
    // Whether the hand or controller is tracked now.
    bool is_tracked = true;
};

}  // namespace xr
