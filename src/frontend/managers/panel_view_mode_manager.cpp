/*
 * Works out the menu panel's pose and scale from the main camera and the chosen mode.
 * ChangeViewMode is the centre: start-up, the follow switch and the reset routine all end in it,
 * and it records the mode that the distance and scale getters read. It positions the panel first
 * and then has FaceUser turn it, because the rotation is derived from the new position. The
 * keyboard comes last, with its own scale.
 */
#include "frontend/managers/panel_view_mode_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/log.h"
#include "platform/engine/math_text.h"
#include "platform/ui/orbital.h"
#include "runtime/gui/tevrin_virtual_keyboard.h"

namespace tevrin {
namespace {

// The camera waits for tracking while it sits at the origin with a rotation of its own.
constexpr float kOriginSquaredDistance = 9.9999994e-11f;
// The dot product of two unit quaternions is the cosine of half the angle between them, so this
// limit counts rotations under about 0.16 degrees as none.
constexpr float kIdentityDot = 0.999999f;

template <class T>
T& GetOrAdd(engine::GameObject& object) {
    if (T* found = object.get_component<T>()) {
        return *found;
    }
    return object.add_component<T>();
}

}  // namespace

float PanelViewModeManager::CurrentDistance() const {
    return DistanceFor(_nearInteractionModeEnabled);
}

// With the default distances a dialog stands at 1.5 - 0.05 = 1.45 in far mode and 0.45 - 0.05 =
// 0.40 in near mode, or closer still when the keyboard's offset is the smaller one.
float PanelViewModeManager::CurrentDialogDistance() const {
    float nearest = CurrentDistance();
    // A dialog may come while the keyboard is up, and the keyboard stays until the dialog is answered.
    if (const TevrinVirtualKeyboard* keyboard = TevrinVirtualKeyboard::Instance()) {
        nearest = std::min(nearest, keyboard->_offset);
    }
    return nearest - kDialogStepInFront;
}

engine::Vector3 PanelViewModeManager::CurrentScale() const {
    return _nearInteractionModeEnabled ? _nearInteractionScale : _farInteractionScale;
}

void PanelViewModeManager::Start() {
    if (!_cameraTransform) {
        if (engine::Camera* camera = engine::Camera::main()) {
            _cameraTransform = &camera->game_object();
        }
    }
    bool near = false;
    if (_settingsDataSource) {
        // The field name brings its own dot, so the default path reads
        // "settings.NearInteractionModeEnabled". Without a data source the panel starts in far
        // mode.
        near = _settingsDataSource->GetValue(_settingsDataPath + kNearInteractionModeField).to_bool();
    }
    ChangeViewMode(near);
}

void PanelViewModeManager::ChangeViewMode(bool near) {
    const float d = DistanceFor(near);
    engine::Camera* camera = engine::Camera::main();
    // Leaving before the mode is recorded keeps the flag in step with the panel's actual
    // placement.
    if (camera == nullptr) {
        return;
    }
    // In far mode, looking 60 degrees up halves the horizontal part of the forward vector, so the
    // panel lands 0.75 away instead of 1.5.
    const engine::Vector3 f = camera->transform().forward();
    const engine::Vector3 c = camera->transform().position();
    _nearInteractionModeEnabled = near;
    engine::Transform& panel = transform();
    panel.set_local_scale(near ? _nearInteractionScale : _farInteractionScale);
    // The forward vector is not flattened: looking up or down brings the panel closer, at eye height.
    panel.set_position({c.x + d * f.x, c.y, c.z + d * f.z});
    if (_nearFarModeToggle) {
        _nearFarModeToggle->force_set_toggled(near);
    }
    FaceUser(near);
    if (TevrinVirtualKeyboard* keyboard = TevrinVirtualKeyboard::Instance()) {
        // The default near scale of 0.7, 0.7, 1.0 becomes 0.6, 0.6, 0.9 for the keyboard.
        keyboard->transform().set_local_scale(
            near ? _nearInteractionScale - engine::Vector3(kKeyboardNearShrink) : _farInteractionScale);
        keyboard->UpdatePosition();
    }
}

// Near mode lowers the panel from where it stands now, so each call with near set takes off
// another 0.1. ChangeViewMode avoids a build-up by setting the position afresh before it calls
// this.
void PanelViewModeManager::FaceUser(bool near) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    engine::Transform& panel = transform();
    panel.set_rotation(engine::look_rotation(panel.position() - camera->transform().position(), engine::kUp));
    if (near) {
        engine::Vector3 position = panel.position();
        engine::Quaternion rotation = panel.rotation();
        ApplyNearModeOffset(position, rotation);
        panel.set_position(position);
        panel.set_rotation(rotation);
    }
}

void PanelViewModeManager::ApplyNearModeOffset(engine::Vector3& position, engine::Quaternion& rotation) {
    position -= engine::Vector3(0.0f, kNearModeLowering, 0.0f);
    // Multiplying on the right tilts about the panel's own right axis, whichever way it faces.
    rotation = rotation * engine::angle_axis(kNearModeTilt, engine::kRight);
}

void PanelViewModeManager::ToggleFollowingUser(bool nearModeEnabled, bool shouldFollow) {
    const float d = DistanceFor(nearModeEnabled);
    engine::GameObject& object = game_object();
    if (shouldFollow) {
        auto& handler = GetOrAdd<ui::SolverHandler>(object);
        auto& orbital = GetOrAdd<ui::Orbital>(object);
        handler.set_enabled(true);
        orbital.set_enabled(true);
        handler.tracked_target_type = _trackedTargetType;
        orbital.world_offset = {0.0f, 0.0f, d};
        orbital.orientation_type = ui::OrbitalOrientation::YawOnly;
    } else if (auto* handler = object.get_component<ui::SolverHandler>()) {
        // Only a handler that already exists is switched off; none is added just to be disabled.
        handler->set_enabled(false);
    }
    if (_followToggle) {
        _followToggle->force_set_toggled(shouldFollow);
    }
    ChangeViewMode(nearModeEnabled);
}

engine::Routine PanelViewModeManager::ResetPanelPosition(bool nearModeEnabled) {
    engine::Camera* camera = nullptr;
    while (true) {
        co_await engine::EndOfFrame{};
        camera = engine::Camera::main();
        if (camera == nullptr) {
            continue;
        }
        const engine::Transform& head = camera->transform();
        const engine::Vector3 p = head.position();
        const bool at_origin = glm::dot(p, p) < kOriginSquaredDistance;
        // The absolute value matters because a quaternion and its negative describe the same
        // rotation.
        const bool identity = std::abs(glm::dot(head.rotation(), engine::identity())) > kIdentityDot;
        // A camera at the origin with no rotation ends the wait too, so only the mixed state, at
        // the origin but turned, holds the routine back.
        if (!(at_origin && !identity)) {
            break;
        }
    }
    const engine::Transform& head = camera->transform();
    engine::Log::info("[PanelViewModeManager]: Position:" + engine::to_text(head.position()) +
                      "\nRotation:" + engine::to_text(head.rotation()));
    ChangeViewMode(nearModeEnabled);
}

}  // namespace tevrin
