/*
 * Picks one of two sets of camera settings by display type and writes it to the main camera. Start
 * applies the type found at that moment; Update asks again every frame and acts only on a change,
 * such as a new CurrentDisplayMode or a display that has begun to run. The stored type is what
 * both compare and update.
 */
#include "frontend/managers/tevrin_camera_settings_manager.h"

#include <fmt/format.h>

#include "platform/engine/application.h"
#include "platform/engine/camera.h"
#include "platform/engine/log.h"
#include "platform/xr/display_subsystem.h"

namespace tevrin {

void TevrinCameraSettingsManager::Start() {
    _displayType = GetDisplayType();
    try {
        UpdateCameraSettings(_displayType);
    } catch (const MissingMainCameraError& e) {
        engine::Log::error(e.what());
    }
}

void TevrinCameraSettingsManager::Update() {
    engine::ProfilerScope marker(kUpdateMarker);
    const xr::DisplayType type = GetDisplayType();
    if (type == _displayType) {
        return;
    }
    try {
        UpdateCameraSettings(type);
    } catch (const MissingMainCameraError& e) {
        // Not applied: the next frame tries again.
        engine::Log::error(e.what());
        return;
    }
    engine::Log::info(
        fmt::format("[TevrinCameraSettingsManager]: UpdatedCameraSettings {}", xr::to_string(type)));
    // Unknown gets here as well, because it does not throw. Recording it limits the warning to one
    // per change instead of one per frame.
    _displayType = type;
}

xr::DisplayType TevrinCameraSettingsManager::GetDisplayType() const {
    engine::ProfilerScope marker(xr::kGetDisplayTypeMarker);
    const xr::DisplaySubsystem* display = xr::DisplaySubsystem::running_instance();
    // Without a running display the type is Unknown, even when the mode asks for AR or VR.
    if (display == nullptr) {
        return xr::DisplayType::Unknown;
    }
    switch (CurrentDisplayMode) {
        // Only Auto asks the display itself; AR gives Transparent on an opaque display too.
        case TevrinDisplayMode::Auto:
            return display->display_opaque() ? xr::DisplayType::Opaque : xr::DisplayType::Transparent;
        case TevrinDisplayMode::AR:
            return xr::DisplayType::Transparent;
        default:
            return xr::DisplayType::Opaque;
    }
}

void TevrinCameraSettingsManager::UpdateCameraSettings(xr::DisplayType type) {
    engine::ProfilerScope marker(xr::kApplySettingsForDisplayTypeMarker);
    const xr::CameraSettings* settings = nullptr;
    if (type == xr::DisplayType::Transparent) {
        settings = &_transparentDisplay;
    } else if (type == xr::DisplayType::Opaque) {
        settings = &_opaqueDisplay;
    } else {
        engine::Log::warning(fmt::format("Unknown DisplayType value: {}. No camera settings changes made.",
                                         xr::to_string(type)));
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    // The camera is checked before the first write, so a throw leaves no settings half applied.
    if (camera == nullptr) {
        throw MissingMainCameraError();
    }
    camera->clear_flags = settings->clear_mode;
    camera->background_color = settings->clear_color;
    camera->near_clip_plane = settings->near_plane_distance;
    camera->far_clip_plane = settings->far_plane_distance;
    // With the flag off, the quality level stays as it is.
    if (settings->adjust_quality_level) {
        // The engine's switch never applies expensive changes.
        engine::QualitySettings::set_level(settings->quality_level);
    }
}

}  // namespace tevrin
