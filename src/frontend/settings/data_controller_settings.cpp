#include "frontend/settings/data_controller_settings.h"

#include <stdexcept>

#include "platform/engine/log.h"
#include "platform/engine/player.h"
#include "platform/xr/ar_camera_background.h"
#include "platform/xr/passthrough_underlay.h"

namespace tevrin {

namespace {
constexpr const char* kLogTag = "[DataControllerSettings]: ";
}

void DataControllerSettings::ProcessCommand(const std::string& command, const binding::Value& data,
                                            const binding::ValueMap* /*optionalParameters*/) {
    std::lock_guard lock(_processingLock);
    try {
        if (!_settingsDataSource) {
            throw std::logic_error("No settings data source is set.");
        }
        _settingsDataSource->SetValue(command, data, true);
        // Only the bare command switches; "settings.EnablePassthrough" just stores the field.
        if (command == kEnablePassthroughCommand) {
            SetPassthroughMode(data.to_bool());
        }
    } catch (const std::exception& e) {
        engine::Log::error(std::string(kLogTag) + e.what());
    }
}

bool DataControllerSettings::SetPassthroughMode(bool enabled) {
    if (_cameraSettingsManager) {
        _cameraSettingsManager->CurrentDisplayMode = enabled ? TevrinDisplayMode::AR : TevrinDisplayMode::VR;
    }
    if (!_mainCamera) {
        return false;
    }
    engine::GameObject& cameraObject = _mainCamera->game_object();
    const bool carriesDisplayMode = cameraObject.get_component<TevrinCameraSettingsManager>() != nullptr;
    if (enabled) {
        // One AR camera component at most: a further one would outlive the next switch-off, and the reset
        // routine would wait for ever for the last one to go. One that is being destroyed does not count.
        if (cameraObject.get_component<xr::ARCameraBackground>() == nullptr) {
            cameraObject.add_component<xr::ARCameraBackground>();
            if (carriesDisplayMode) {
                _mainCamera->background_color = engine::Color::clear();
            }
        }
        xr::PassthroughRuntime::create_planar_passthrough(xr::CompositionLayerType::Underlay, nullptr, 1.0f,
                                                          0);
    } else if (carriesDisplayMode) {
        if (auto* background = cameraObject.get_component<xr::ARCameraBackground>()) {
            engine::destroy(*background);
        }
    }
    return true;
}

engine::Routine DataControllerSettings::ResetPassthrough(bool enabled) {
    const engine::Ref<DataControllerSettings> self(this);
    if (!_mainCamera) {
        co_return;
    }
    if (_cameraSettingsManager) {
        _cameraSettingsManager->CurrentDisplayMode = TevrinDisplayMode::VR;
    }
    for (auto* background : _mainCamera->game_object().get_components<xr::ARCameraBackground>()) {
        engine::destroy(*background);
    }
    // A destroy takes effect at the end of the frame.
    while (self && _mainCamera && xr::find_ar_camera_background(_mainCamera->game_object()) != nullptr) {
        co_await engine::EndOfFrame{};
    }
    if (self) {
        SetPassthroughMode(enabled);
    }
}

void DataControllerSettings::RestorePassthroughFromSettings() {
    if (const auto settings = Settings()) {
        SetPassthroughMode(settings->EnablePassthrough);
    }
}

void DataControllerSettings::Start() {
    _mainCamera = engine::Camera::main();
    RestorePassthroughFromSettings();
}

std::shared_ptr<SettingsHolder> DataControllerSettings::Settings() const {
    if (!_settingsDataSource) {
        return nullptr;
    }
    _settingsDataSource->GetInnerDataSource();  // loads the record when nothing has used the store yet
    return _settingsDataSource->CurrentSettings();
}

}  // namespace tevrin
