// A scene with an event system and a desktop pointer, and UI controls placed on the plane z = 0, facing
// +z like a panel in front of the user.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/desktop_pointer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/player_fixture.h"

namespace test_support {

// A pointer aimed by ray, as a hand would hold it: from `origin` toward +z.
class RayPointer : public ui::Pointer {
  public:
    engine::Vector3 origin{0, 0, -1};
    std::optional<engine::Ray> aim() const override { return engine::Ray{origin, engine::kForward}; }
};

class PointerFixture : public PlayerFixture {
  protected:
    PointerFixture()
        : events_(create("EventSystem").add_component<ui::EventSystem>()),
          pointer_(create("DesktopPointer").add_component<ui::DesktopPointer>()) {}

    // A control of `size` centred at `centre` with a rectangle and the component T.
    template <class T>
    T& control(const std::string& name, engine::Vector2 centre, engine::Vector2 size = {0.1f, 0.1f},
               engine::GameObject* parent = nullptr) {
        auto& object = create(name, parent);
        auto& rect = object.add_component<ui::RectTransform>();
        rect.set_size(size);
        rect.set_anchored_position(centre);
        return object.add_component<T>();
    }

    RayPointer& ray_pointer() { return create("hand").add_component<RayPointer>(); }

    ui::EventSystem& events_;
    ui::DesktopPointer& pointer_;
};

}  // namespace test_support
