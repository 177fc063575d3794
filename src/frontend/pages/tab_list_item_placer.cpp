/*
 * Lays out visible tab buttons in a row along x, by their index.
 */
#include "frontend/pages/tab_list_item_placer.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace tevrin {

void TabListItemPlacer::ProcessReceivedItem(binding::ItemRequestRef /*requestRef*/, int itemIndex,
                                            const std::string& /*itemKeyPath*/, engine::GameObject* item,
                                            bool isVisible) {
    if (item == nullptr || !isVisible) {
        return;
    }
    item->set_parent(&game_object(), false);
    // Index 3 with the default spacing of 0.08 lands at x = 0.24; index 0 sits at the origin.
    const engine::Vector2 position{tabSpacing * static_cast<float>(itemIndex), 0.0f};
    if (auto* rect = item->get_component<ui::RectTransform>()) {
        rect->set_anchored_position(position);
    } else {
        item->transform().set_local_position(engine::Vector3{position.x, position.y, 0.0f});
    }
    // Buttons reused by DataConsumerTabList arrive inactive, so they are shown only after being
    // positioned.
    item->set_active(true);
}

}  // namespace tevrin
