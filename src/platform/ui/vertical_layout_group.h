// Stacks the active children's rectangles from the top down, with padding and spacing, and sizes its
// own rectangle's height to hold them. Layouts are rebuilt at the end of each frame and at once on request.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/rect_transform.h"

namespace ui {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class VerticalLayoutGroup : public engine::MonoBehaviour {
  public:
    // Scene values.
    Padding padding;
    float spacing = 0.0f;

    // Places the children now; counts the rebuilds.
    void rebuild();
    int rebuild_count() const { return rebuilds_; }

    void LateUpdate() override { rebuild(); }

  private:
    int rebuilds_ = 0;
};

// The engine UI's immediate layout rebuild: the layout groups at and below the rectangle, inner ones
// first, so an outer group stacks the sizes its inner groups just gave.
class LayoutRebuilder {
  public:
    static void force_rebuild_layout_immediate(RectTransform& root);
    // Immediate rebuilds asked for since the process started; tests read the difference.
    static int immediate_rebuild_count();
};

}  // namespace ui
