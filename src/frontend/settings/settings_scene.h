// Puts the settings store, its controller and the camera display-mode component into a scene.
#pragma once

#include "frontend/managers/tevrin_camera_settings_manager.h"
#include "frontend/settings/data_controller_settings.h"
#include "frontend/settings/data_source_settings.h"
#include "platform/engine/camera.h"
#include "platform/engine/player.h"

namespace tevrin {

struct SettingsScene {
    engine::Ref<engine::Camera> camera;
    engine::Ref<TevrinCameraSettingsManager> cameraSettingsManager;
    engine::Ref<DataSourceSettings> settingsDataSource;
    engine::Ref<DataControllerSettings> settingsDataController;
};

// Uses the scene's main camera (or adds one) for the display-mode component, creates the store under the
// type name "settings", which loads the record at once, and offers it through the global provider when
// the scene has one. The controller applies the stored passthrough setting when it starts.
SettingsScene AddSettingsToScene(engine::Player& player);

}  // namespace tevrin
