// The kind of display the user sees and the camera settings that suit each kind.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/color.h"

namespace xr {

enum class DisplayType : std::int32_t { Unknown = 0, Transparent = 1, Opaque = 2 };

// The enumerator's name, or its number for a value without one.
std::string to_string(DisplayType type);

// Profiler marker names of the camera-settings operations.
inline constexpr const char* kApplySettingsForDisplayTypeMarker =
    "CameraSettingsManager.ApplySettingsForDisplayType";
inline constexpr const char* kGetDisplayTypeMarker = "CameraSettingsManager.GetDisplayType";

struct CameraSettings {
    engine::CameraClearFlags clear_mode = engine::CameraClearFlags::Skybox;
    engine::Color clear_color = engine::Color::black();
    float near_plane_distance = 0.1f;
    float far_plane_distance = 1000.0f;
    bool adjust_quality_level = true;
    int quality_level = 5;

    // The defaults for a display type; Unknown gets those of an opaque display.
    static CameraSettings for_display_type(DisplayType type);

    bool operator==(const CameraSettings&) const = default;
};

}  // namespace xr
