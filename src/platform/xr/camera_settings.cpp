#include "platform/xr/camera_settings.h"

namespace xr {

std::string to_string(DisplayType type) {
    switch (type) {
        case DisplayType::Unknown:
            return "Unknown";
        case DisplayType::Transparent:
            return "Transparent";
        case DisplayType::Opaque:
            return "Opaque";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

CameraSettings CameraSettings::for_display_type(DisplayType type) {
    CameraSettings settings;
    if (type == DisplayType::Transparent) {
        // See-through: clear to a colour (the world shows behind it), draw less far, cheapest quality.
        settings.clear_mode = engine::CameraClearFlags::SolidColor;
        settings.far_plane_distance = 50.0f;
        settings.quality_level = 0;
    }
    return settings;
}

}  // namespace xr
