#include "platform/ui/desktop_pointer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/player.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace ui {

namespace {

// The control's centre and the way it faces away from the viewer.
std::optional<engine::Ray> centre_ray(const engine::GameObject& control) {
    if (const auto* rect = control.get_component<RectTransform>()) {
        const engine::Vector3 forward = control.transform().forward();
        return engine::Ray{rect->world_center() - forward * DesktopPointer::kStandOff, forward};
    }
    if (const auto* box = control.get_component<engine::BoxCollider>()) {
        const engine::Vector3 forward = control.transform().forward();
        const engine::Vector3 centre = control.transform().transform_point(box->center);
        return engine::Ray{centre - forward * DesktopPointer::kStandOff, forward};
    }
    return std::nullopt;
}

}  // namespace

bool DesktopPointer::aim_at(const std::string& control) {
    target_ = control;
    if (!aim()) {
        target_.clear();
        return false;
    }
    return true;
}

std::optional<engine::Ray> DesktopPointer::aim() const {
    if (target_.empty()) {
        return std::nullopt;
    }
    const engine::GameObject* control = game_object().player().find(target_);
    return control != nullptr ? centre_ray(*control) : std::nullopt;
}

bool DesktopPointer::click(const std::string& control) {
    EventSystem* events = EventSystem::current();
    if (events == nullptr || !aim_at(control)) {
        return false;
    }
    set_pressed(true);
    events->process(*this);
    set_pressed(false);
    events->process(*this);
    return true;
}

}  // namespace ui
