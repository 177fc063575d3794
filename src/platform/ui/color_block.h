// The colours a selectable element takes in each of its states, with a multiplier and a fade time.
#pragma once

#include "platform/engine/color.h"

namespace ui {

struct ColorBlock {
    engine::Color normal_color = engine::Color::white();
    engine::Color highlighted_color = engine::Color::white();
    engine::Color pressed_color = engine::Color::white();
    engine::Color selected_color = engine::Color::white();
    engine::Color disabled_color{0.5f, 0.5f, 0.5f, 0.5f};
    float color_multiplier = 1.0f;
    float fade_duration = 0.0f;

    bool operator==(const ColorBlock&) const = default;
};

}  // namespace ui
