// The rectangle of a UI element: its size in the canvas's units.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace ui {

class RectTransform : public engine::Component {
  public:
    engine::Vector2 size{100.0f, 100.0f};  // width, height
};

}  // namespace ui
