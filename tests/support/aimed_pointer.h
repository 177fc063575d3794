// A pointer that a test aims by hand, as a hand's ray would be aimed, and a press and release through the
// event system along a ray.
#pragma once

#include <optional>

#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"

namespace test_support {

class AimedPointer : public ui::Pointer {
  public:
    engine::Ray ray;
    std::optional<engine::Ray> aim() const override { return ray; }

    // Presses and releases along `along`, as a hand would with a quick pinch.
    void click(ui::EventSystem& events, const engine::Ray& along) {
        ray = along;
        set_pressed(true);
        events.process(*this);
        set_pressed(false);
        events.process(*this);
    }

    // Clicks the centre of the object's box collider from in front of it.
    void click_box(ui::EventSystem& events, const engine::GameObject& object) {
        const auto* box = object.get_component<engine::BoxCollider>();
        const engine::Vector3 forward = object.transform().forward();
        const engine::Vector3 centre =
            object.transform().transform_point(box != nullptr ? box->center : engine::Vector3{0.0f});
        click(events, engine::Ray{centre - forward, forward});
    }

    // Clicks the centre of the object's rectangle from in front of it, as a hand would press that very
    // control where others of the same name exist.
    void click_rect(ui::EventSystem& events, const engine::GameObject& object) {
        const auto* rect = object.get_component<ui::RectTransform>();
        const engine::Vector3 forward = object.transform().forward();
        const engine::Vector3 centre = rect != nullptr ? rect->world_center() : object.transform().position();
        click(events, engine::Ray{centre - forward, forward});
    }
};

}  // namespace test_support
