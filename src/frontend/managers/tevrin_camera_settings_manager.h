// Keeps the main camera's clearing, clip planes and quality level in step with the display the user sees.
#pragma once

#include <stdexcept>

#include "frontend/managers/tevrin_display_mode.h"
#include "platform/engine/component.h"
#include "platform/xr/camera_settings.h"

namespace tevrin {

// Camera settings were to be applied while the scene has no main camera.
class MissingMainCameraError : public std::runtime_error {
  public:
    MissingMainCameraError() : std::runtime_error("There is no main camera to apply camera settings to.") {}
};

class TevrinCameraSettingsManager : public engine::MonoBehaviour {
  public:
    static constexpr const char* kUpdateMarker = "[Tevrin] TevrinCameraSettingsManager.Update";

    // Written by the settings controller whenever passthrough is switched.
    TevrinDisplayMode CurrentDisplayMode = TevrinDisplayMode::Auto;

    xr::CameraSettings& OpaqueDisplay() { return _opaqueDisplay; }
    xr::CameraSettings& TransparentDisplay() { return _transparentDisplay; }

    void Start() override;
    void Update() override;

  private:
    xr::DisplayType GetDisplayType() const;
    // Throws MissingMainCameraError for a known type when there is no main camera.
    void UpdateCameraSettings(xr::DisplayType type);

    xr::CameraSettings _opaqueDisplay = xr::CameraSettings::for_display_type(xr::DisplayType::Opaque);
    xr::CameraSettings _transparentDisplay =
        xr::CameraSettings::for_display_type(xr::DisplayType::Transparent);
    xr::DisplayType _displayType = xr::DisplayType::Unknown;
};

}  // namespace tevrin
