// A scroll view: a content rectangle moving up and down behind a viewport. The vertical normalised
// position is 1 with the content's top at the viewport's top and 0 with its bottom at the viewport's
// bottom. A pointer drags the content.
#pragma once

#include <optional>

#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/ui/interactable.h"
#include "platform/ui/rect_transform.h"

namespace ui {

class ScrollView : public Interactable {
  public:
    // Scene values: the content is a child of the viewport; no viewport means the scroll view's own
    // rectangle.
    engine::Ref<RectTransform> content;
    engine::Ref<RectTransform> viewport;

    // Content no taller than the viewport stays at the top and reads 1.
    float vertical_normalized_position() const;
    // Clamped to [0, 1]; value_changed fires when the content moves.
    void set_vertical_normalized_position(float position);

    // The normalised position (x stays 0: the content scrolls only vertically). Also fired late in the
    // frame after the content grew or shrank, which moves the position without a drag.
    engine::Event<engine::Vector2> value_changed;

    // Whether the ray meets the viewport within max_distance; what lies inside takes the pointer only there.
    // True without any rectangle to hold it to.
    bool viewport_meets(const engine::Ray& ray, float max_distance) const;

    // Content that shrank below where it was scrolled to moves back within reach.
    void LateUpdate() override;

  protected:
    void on_pressed(const PointerEvent& event) override;
    void on_dragged(const PointerEvent& event) override;

  private:
    RectTransform* view() const;
    // How far the content can move; 0 when it fits.
    float range() const;
    // How far the content's top lies above the viewport's top.
    float offset() const;
    void set_offset(float offset);
    // Places the content at that offset; content and view must be there.
    void move_content_to(float offset);

    std::optional<float> reported_;   // the position last reported or seen late in a frame
    std::optional<float> drag_from_;  // the pointer's height in the viewport when the drag began
    float offset_at_drag_ = 0.0f;
};

}  // namespace ui
