// The manipulation handles around an object; origin placement only switches them on and off.
#pragma once

#include "platform/engine/component.h"

namespace xr {

class BoundsControl : public engine::Behaviour {
  public:
    bool handles_active() const { return handles_active_; }
    void set_handles_active(bool active) { handles_active_ = active; }

  private:
    bool handles_active_ = false;
};

}  // namespace xr
