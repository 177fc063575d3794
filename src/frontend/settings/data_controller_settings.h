// The settings controller: applies the settings page's commands to the settings store one at a time, and
// switches passthrough (camera display mode, the AR camera component, the headset's underlay).
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "frontend/managers/tevrin_camera_settings_manager.h"
#include "frontend/settings/data_source_settings.h"
#include "platform/binding/data_controller_go_base.h"
#include "platform/engine/camera.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace tevrin {

class DataControllerSettings : public binding::DataControllerGOBase {
  public:
    static constexpr const char* kEnablePassthroughCommand = "EnablePassthrough";

    // The command is a settings key path and the data its new value; errors are logged, not passed on.
    void ProcessCommand(const std::string& command, const binding::Value& data,
                        const binding::ValueMap* optionalParameters) override;

    // False when there is no main camera (also before this component has started).
    bool SetPassthroughMode(bool enabled);
    // Removes the AR camera component, waits until it is really gone and switches passthrough to
    // `enabled`. The caller starts it on a component of its own.
    engine::Routine ResetPassthrough(bool enabled);
    void RestorePassthroughFromSettings();

    void Start() override;

    // Scene values (set before the object is activated).
    engine::Ref<DataSourceSettings> _settingsDataSource;
    engine::Ref<TevrinCameraSettingsManager> _cameraSettingsManager;

  private:
    std::shared_ptr<SettingsHolder> Settings() const;

    // Reentrant: a command may lead, through the store's listeners, to another one on the same thread.
    std::recursive_mutex _processingLock;
    engine::Ref<engine::Camera> _mainCamera;
};

}  // namespace tevrin
