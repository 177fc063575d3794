#include "runtime/gui/tevrin_virtual_keyboard.h"

#include "platform/engine/camera.h"
#include "runtime/gui/keyboard_manager.h"

namespace tevrin {
namespace {
engine::Ref<TevrinVirtualKeyboard> g_instance;
}

TevrinVirtualKeyboard* TevrinVirtualKeyboard::Instance() {
    return g_instance.get();
}

void TevrinVirtualKeyboard::Awake() {
    g_instance = this;
}

engine::Transform* TevrinVirtualKeyboard::CurrentKeyboardTransform() const {
    return CurrentKeyboardManager ? &CurrentKeyboardManager->transform() : nullptr;
}

void TevrinVirtualKeyboard::UpdatePosition() {
    engine::Transform* keyboard = CurrentKeyboardTransform();
    engine::Camera* camera = engine::Camera::main();
    if (keyboard == nullptr || camera == nullptr) {
        return;
    }
    if (_spawningTransform) {
        keyboard->set_position(_spawningTransform->transform().position());
        keyboard->set_rotation(_spawningTransform->transform().rotation());
        return;
    }
    const engine::Transform& head = camera->transform();
    const float yaw = head.euler_angles().y;
    engine::Vector3 position = head.position() + head.forward() * _offset;
    position.y -= _offsetYaxis;
    keyboard->set_position(position);
    keyboard->set_euler_angles({0.0f, yaw, 0.0f});
}

}  // namespace tevrin
