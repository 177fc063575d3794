// Hides its object; the panel's close animation calls it as an animation event.
#pragma once

#include "platform/engine/component.h"

namespace tevrin {

class DeactivateAnimation : public engine::MonoBehaviour {
  public:
    void Deactivate();
    void Active() {}
};

}  // namespace tevrin
