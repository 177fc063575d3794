/*
 * Turns the point where the pointer's ray meets the rectangle's plane into a share of its width or
 * height. Press and drag both go through follow, so a press alone already moves the value.
 */
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ui {

void Slider::set_value(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (clamped == value_) {
        return;
    }
    // Stored before the event, so a listener that reads value() sees the new one.
    value_ = clamped;
    value_updated.invoke(value_);
}

void Slider::set_value_without_notify(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
}

void Slider::on_pressed(const PointerEvent& event) {
    Interactable::on_pressed(event);
    follow(event);
}

void Slider::on_dragged(const PointerEvent& event) {
    follow(event);
}

void Slider::follow(const PointerEvent& event) {
    const auto* rect = get_component<RectTransform>();
    if (rect == nullptr || !is_active_and_enabled()) {
        return;
    }
    const auto point = rect->plane_point(event.ray);
    if (!point) {
        return;
    }
    if (direction == SliderDirection::LeftToRight) {
        // With left at -50 and width 100, x = 25 gives 0.75; points beyond the edges are clamped
        // by set_value.
        set_value(rect->width() > 0.0f ? (point->x - rect->left()) / rect->width() : 0.0f);
    } else {
        set_value(rect->height() > 0.0f ? (point->y - rect->bottom()) / rect->height() : 0.0f);
    }
}

}  // namespace ui
