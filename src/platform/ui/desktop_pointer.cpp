#include "platform/ui/desktop_pointer.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace ui {

namespace {

// The ray that ends at that point of a control facing `forward`: it starts the stand-off in front, but
// never behind the viewer's eyes, so that only what stands between the viewer and the control is in front.
engine::Ray ray_to(engine::Vector3 at, engine::Vector3 forward) {
    float stand_off = DesktopPointer::kStandOff;
    if (const engine::Camera* camera = engine::Camera::main()) {
        const float eyes = glm::dot(at - camera->transform().position(), forward);
        if (eyes > 0.0f) {
            stand_off = std::min(stand_off, eyes);
        }
    }
    return engine::Ray{at - forward * stand_off, forward};
}

// A point of the control (its rectangle's, else its centre) and the way it faces away from the viewer.
std::optional<engine::Ray> ray_at(const engine::GameObject& control, engine::Vector2 point) {
    if (const auto* rect = control.get_component<RectTransform>()) {
        const auto corners = rect->world_corners();
        const engine::Vector3 at =
            corners[0] + (corners[3] - corners[0]) * point.x + (corners[1] - corners[0]) * point.y;
        return ray_to(at, control.transform().forward());
    }
    if (const auto* box = control.get_component<engine::BoxCollider>()) {
        return ray_to(control.transform().transform_point(box->center), control.transform().forward());
    }
    return std::nullopt;
}

}  // namespace

bool DesktopPointer::aim_at(const std::string& control) {
    return aim_at(control, {0.5f, 0.5f});
}

bool DesktopPointer::aim_at(const std::string& control, engine::Vector2 point) {
    // Found once: the aim then follows that object, with no search of the scene each frame.
    target_ = control;
    point_ = point;
    target_object_ = game_object().player().find(control);
    if (!aim()) {
        target_.clear();
        target_object_ = nullptr;
        return false;
    }
    return true;
}

bool DesktopPointer::aim_at(engine::GameObject& control) {
    target_.clear();
    point_ = {0.5f, 0.5f};
    target_object_ = &control;
    if (!aim()) {
        target_object_ = nullptr;
        return false;
    }
    return true;
}

std::optional<engine::Ray> DesktopPointer::aim() const {
    if (target_object_ && target_object_->active_in_hierarchy()) {
        return ray_at(*target_object_, point_);
    }
    return std::nullopt;
}

bool DesktopPointer::click(const std::string& control) {
    return EventSystem::current() != nullptr && aim_at(control) && press_and_release();
}

bool DesktopPointer::click(engine::GameObject& control) {
    return EventSystem::current() != nullptr && aim_at(control) && press_and_release();
}

bool DesktopPointer::press_and_release() {
    EventSystem* events = EventSystem::current();
    set_pressed(true);
    events->process(*this);
    set_pressed(false);
    events->process(*this);
    return true;
}

}  // namespace ui
