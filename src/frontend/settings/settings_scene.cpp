/*
 * Assembles the settings part of a scene, reusing a main camera and camera settings component
 * where they exist and creating them otherwise. The store and its controller are created inactive,
 * linked to each other and then activated, so neither starts with a missing partner. The returned
 * struct gives the caller references to all four components.
 */
#include "frontend/settings/settings_scene.h"

#include "platform/binding/data_source_provider.h"

namespace tevrin {

SettingsScene AddSettingsToScene(engine::Player& player) {
    SettingsScene scene;
    scene.camera = engine::Camera::main();
    // The new camera object gets the main camera tag so that later lookups of the main camera can
    // find it.
    if (scene.camera == nullptr) {
        auto& cameraObject = player.create_object("Main Camera");
        cameraObject.set_tag(engine::Camera::kMainCameraTag);
        scene.camera = &cameraObject.add_component<engine::Camera>();
    }
    engine::GameObject& cameraObject = scene.camera->game_object();
    scene.cameraSettingsManager = cameraObject.get_component<TevrinCameraSettingsManager>();
    if (scene.cameraSettingsManager == nullptr) {
        scene.cameraSettingsManager = &cameraObject.add_component<TevrinCameraSettingsManager>();
    }

    // Scene values first, on inactive objects; activation then creates the components.
    auto& controllerObject = player.create_object("Settings Controller", nullptr, false);
    scene.settingsDataController = &controllerObject.add_component<DataControllerSettings>();
    auto& storeObject = player.create_object("Settings Data Source", nullptr, false);
    scene.settingsDataSource = &storeObject.add_component<DataSourceSettings>();
    scene.settingsDataSource->SetDataSourceType(DataSourceSettings::kDataSourceType);
    scene.settingsDataSource->_controller = scene.settingsDataController;
    scene.settingsDataController->_settingsDataSource = scene.settingsDataSource;
    scene.settingsDataController->_cameraSettingsManager = scene.cameraSettingsManager;
    // The store is activated first: it loads the record, and the controller applies the stored
    // passthrough value when it starts.
    storeObject.set_active(true);
    controllerObject.set_active(true);

    if (auto* provider = binding::GlobalDataSourceProvider::Instance()) {
        provider->AddDataSource(*scene.settingsDataSource);
    }
    return scene;
}

}  // namespace tevrin
