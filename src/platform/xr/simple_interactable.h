// An XR interactable with no behaviour of its own: a collider's object that rays hover and select, for
// code that listens to its events (a floor plane's select-exited).
#pragma once

#include "platform/ui/interactable.h"

namespace xr {

class SimpleInteractable : public ui::Interactable {};

}  // namespace xr
