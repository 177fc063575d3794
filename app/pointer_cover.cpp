/*
 * Casts the pointer's own ray, within its distance and mask, and climbs from the first hit to its
 * root object.
 */
#include "pointer_cover.h"

namespace app {

const engine::GameObject* cover_in_front(ui::DesktopPointer& pointer, engine::GameObject& target) {
    if (!pointer.aim_at(target)) {
        return nullptr;
    }
    // Taken before the aim is cleared, as the cast below still needs it.
    const auto ray = pointer.aim();
    pointer.aim_nowhere();
    const auto hits = ui::raycast_pointer(*ray, pointer.max_distance, pointer.raycast_mask);
    if (hits.empty()) {
        return nullptr;
    }
    const engine::GameObject* hit = hits.front().game_object.get();
    if (hit == nullptr || hit->is_child_of(target)) {
        return nullptr;
    }
    while (hit->parent() != nullptr) {
        hit = hit->parent();
    }
    return hit;
}

}  // namespace app
