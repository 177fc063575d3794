// The UI raycaster of a panel: while it is switched off, pointers pass through the panel's elements.
#pragma once

#include "platform/engine/component.h"

namespace ui {

class GraphicRaycaster : public engine::Behaviour {
  public:
    // Whether pointers reach the elements of the panel this raycaster sits on.
    bool receives_pointers() const { return is_active_and_enabled(); }
};

}  // namespace ui
