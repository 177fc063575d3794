/*
 * Sizes and places children in two passes, first adding up heights, then setting positions from
 * the top down. A forced rebuild walks the tree depth first, skipping inactive children.
 */
#include "platform/ui/vertical_layout_group.h"

#include "platform/engine/game_object.h"

namespace ui {

namespace {

int g_immediate_rebuilds = 0;

void rebuild_below(engine::GameObject& object) {
    for (engine::GameObject* child : object.children()) {
        if (child->active_self()) {
            rebuild_below(*child);
        }
    }
    // Comes after the children, whose groups may have changed the heights that this one adds up.
    if (auto* group = object.get_component<VerticalLayoutGroup>(); group != nullptr && group->enabled()) {
        group->rebuild();
    }
}

}  // namespace

void VerticalLayoutGroup::rebuild() {
    ++rebuilds_;
    auto* own = get_component<RectTransform>();
    if (own == nullptr) {
        return;
    }
    std::vector<RectTransform*> items;
    float height = padding.top + padding.bottom;
    for (engine::GameObject* child : game_object().children()) {
        auto* rect = child->active_self() ? child->get_component<RectTransform>() : nullptr;
        if (rect != nullptr) {
            // Spacing goes only between items: heights 20 and 30 with spacing 5 and padding 10
            // above and below make 75.
            height += rect->height() + (items.empty() ? 0.0f : spacing);
            items.push_back(rect);
        }
    }
    own->set_size({own->width(), height});
    // Read after the resize, so that stacking starts from the new rectangle's top.
    float y = own->top() - padding.top;
    const float x = own->left() + padding.left;
    for (RectTransform* item : items) {
        item->set_anchored_position({x + item->pivot().x * item->width(), y - item->top()});
        y -= item->height() + spacing;
    }
}

void LayoutRebuilder::force_rebuild_layout_immediate(RectTransform& root) {
    ++g_immediate_rebuilds;
    rebuild_below(root.game_object());
}

int LayoutRebuilder::immediate_rebuild_count() {
    return g_immediate_rebuilds;
}

}  // namespace ui
