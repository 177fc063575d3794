#include "platform/ui/pointer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/player.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace ui {

namespace {

int depth(const engine::GameObject* object) {
    int d = 0;
    for (const engine::GameObject* o = object->parent(); o != nullptr; o = o->parent()) {
        ++d;
    }
    return d;
}

// Rectangles on one plane (a panel and the button on it) meet the ray at nearly one distance.
constexpr float kSamePlane = 1e-4f;

// The nearest raycaster above an object decides whether pointers reach it; without one they do.
bool receives_pointers(const engine::GameObject* object) {
    const auto* raycaster = object->get_component_in_parent<GraphicRaycaster>(true);
    return raycaster == nullptr || raycaster->receives_pointers();
}

// What lies inside a scroll view shows only within its viewport, and takes the pointer only there.
bool outside_its_viewport(const RectTransform& rect, const engine::Ray& ray, float max_distance) {
    const engine::GameObject* parent = rect.game_object().parent();
    const auto* view = parent != nullptr ? parent->get_component_in_parent<ScrollView>(true) : nullptr;
    return view != nullptr && !view->viewport_meets(ray, max_distance);
}

}  // namespace

void Pointer::OnDisable() {
    engine::enabled_set<Pointer>().remove(this);
    EventSystem::cancel(*this);
}

std::vector<engine::RaycastHit> raycast_pointer(const engine::Ray& ray, float max_distance,
                                                engine::LayerMask mask) {
    std::vector<engine::RaycastHit> hits = engine::raycast_all(ray, max_distance, mask);
    const engine::Player* player = engine::Player::current_or_null();
    for (RectTransform* rect : RectTransform::enabled()) {
        if (&rect->game_object().player() != player || !rect->raycast_target ||
            !rect->is_active_and_enabled() || (mask & engine::layer_bit(rect->game_object().layer())) == 0) {
            continue;
        }
        if (auto hit = rect->raycast(ray, max_distance);
            hit && !outside_its_viewport(*rect, ray, max_distance)) {
            hits.push_back(*hit);
        }
    }
    // A panel whose raycaster is off lets pointers pass through all it holds, as if it were not there.
    std::erase_if(hits,
                  [](const engine::RaycastHit& hit) { return !receives_pointers(hit.game_object.get()); });
    std::stable_sort(hits.begin(), hits.end(), [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
        return a.distance < b.distance;
    });
    // Within a run of hits on one plane the deepest object is drawn on top, so it comes first.
    for (auto run = hits.begin(); run != hits.end();) {
        auto end = std::find_if(run, hits.end(), [&](const engine::RaycastHit& h) {
            return h.distance - run->distance > kSamePlane;
        });
        std::stable_sort(run, end, [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
            return depth(a.game_object.get()) > depth(b.game_object.get());
        });
        run = end;
    }
    return hits;
}

}  // namespace ui
