/*
 * Works with one number, the content's offset above the viewport's top, read afresh from the
 * content's anchored position. Drags and the normalised setter both go through set_offset, which
 * clamps, moves and reports, while LateUpdate catches changes of size. Both share reported_ so
 * that one move is not reported twice.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace ui {

RectTransform* ScrollView::view() const {
    RectTransform* own = viewport.get();
    return own != nullptr ? own : get_component<RectTransform>();
}

bool ScrollView::viewport_meets(const engine::Ray& ray, float max_distance) const {
    const RectTransform* v = view();
    return v == nullptr || v->raycast(ray, max_distance).has_value();
}

float ScrollView::range() const {
    const RectTransform* c = content.get();
    const RectTransform* v = view();
    return c != nullptr && v != nullptr ? std::max(0.0f, c->height() - v->height()) : 0.0f;
}

float ScrollView::offset() const {
    const RectTransform* c = content.get();
    const RectTransform* v = view();
    if (c == nullptr || v == nullptr) {
        return 0.0f;
    }
    return c->anchored_position().y + c->top() - v->top();
}

void ScrollView::move_content_to(float to) {
    RectTransform* c = content.get();
    // Solves offset() for y: with the viewport's top at 50, the content's top at 0 and `to` at 20,
    // y becomes 70.
    c->set_anchored_position({c->anchored_position().x, view()->top() + to - c->top()});
}

void ScrollView::set_offset(float to) {
    if (content.get() == nullptr || view() == nullptr) {
        return;
    }
    const float clamped = std::clamp(to, 0.0f, range());
    if (clamped == offset()) {
        return;
    }
    move_content_to(clamped);
    // Stored before the event goes out, so LateUpdate finds no difference for this move.
    reported_ = vertical_normalized_position();
    value_changed.invoke(engine::Vector2{0.0f, *reported_});
}

void ScrollView::LateUpdate() {
    if (content.get() == nullptr || view() == nullptr) {
        return;
    }
    const float within = std::clamp(offset(), 0.0f, range());
    if (within != offset()) {
        move_content_to(within);
    }
    const float now = vertical_normalized_position();
    // The first pass has nothing to compare with and only records the position.
    const bool moved = reported_.has_value() && *reported_ != now;
    reported_ = now;
    if (moved) {
        value_changed.invoke(engine::Vector2{0.0f, now});
    }
}

float ScrollView::vertical_normalized_position() const {
    const float r = range();
    // A range of 200 and an offset of 50 read 0.75; a range of 0 must not reach the division.
    return r > 0.0f ? std::clamp(1.0f - offset() / r, 0.0f, 1.0f) : 1.0f;
}

void ScrollView::set_vertical_normalized_position(float position) {
    set_offset((1.0f - std::clamp(position, 0.0f, 1.0f)) * range());
}

void ScrollView::on_pressed(const PointerEvent& event) {
    Interactable::on_pressed(event);
    const RectTransform* v = view();
    const auto point = v != nullptr ? v->plane_point(event.ray) : std::nullopt;
    // A press without a point on the plane clears the start, so later drags do nothing.
    drag_from_ = point ? std::optional<float>(point->y) : std::nullopt;
    offset_at_drag_ = offset();
}

void ScrollView::on_dragged(const PointerEvent& event) {
    const RectTransform* v = view();
    const auto point = v != nullptr ? v->plane_point(event.ray) : std::nullopt;
    if (drag_from_ && point && is_active_and_enabled()) {
        // Measured from the press, not the previous drag, so clamping at an end builds up no
        // error.
        set_offset(offset_at_drag_ + (point->y - *drag_from_));
    }
}

}  // namespace ui
