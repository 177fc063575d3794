#include "client_scene.h"

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "runtime/client/core/tevrin_client_parameters.h"

namespace app {

DirectConnection::DirectConnection(tevrin::TevrinClientManager& manager,
                                   const tevrin::SettingsScene& settings, ServerEndpoint server)
    : manager_(&manager),
      settings_(settings.settingsDataSource),
      settings_controller_(settings.settingsDataController),
      server_(std::move(server)) {}

void DirectConnection::Start() {
    own(manager_->SwitchedFromNative.connect([this] {
        failed_ = manager_->Client()->HasConnectionFailed;
        finished_ = true;
        engine::Application::quit();
    }));
    const auto settings = settings_->CurrentSettings();
    try {
        manager_->SetTevrinSettings(tevrin::TevrinClientParameters(
            settings->ServerBandwidthKbps, settings->CodecPreference, settings->EnableLogging, nullptr,
            settings->DeviceName, settings->ColorSpaceOfClient, {0.0f, 0.0f, -0.0f, -0.0f, -0.0f, 0.0f, 1.0f},
            "", settings_->GetResolutionForDevice(settings->Resolution), settings->EnablePassthrough,
            nullptr));
    } catch (const std::exception& error) {
        // Without the native library no session can start.
        error_ = error.what();
        failed_ = true;
        finished_ = true;
        engine::Application::quit();
        return;
    }
    start_coroutine(settings_controller_->ResetPassthrough(settings->EnablePassthrough));
    manager_->StartConnection(server_.address, server_.port, settings->ConnectionTimeout);
}

ClientScene::ClientScene(engine::Player& player, const ClientOptions& options)
    : loader_(std::make_shared<xr::OpenXrLoader>()) {
    xr_settings_.emplace(xr::GeneralSettings::with_loader(loader_));
    loader_->set_observer([display = display_.get()](xr::LoaderStep step, bool succeeded) {
        if (succeeded && step == xr::LoaderStep::Start) {
            display->start();
        } else if (succeeded && step == xr::LoaderStep::Stop) {
            display->stop();
        }
    });
    // The menu runs on the application's own XR runtime, which is up when the scene starts.
    loader_->initialize();
    loader_->start();

    activity_ = std::make_shared<host::DesktopHostActivity>(
        player.main_thread_queue(),
        host::DesktopHostActivityOptions{.session_seconds = options.session_seconds});
    host::set_current_activity(activity_);

    // The display-mode component sits on the main camera from the start.
    auto& camera = add_main_camera(player);
    // The host activity sends the end of a session to the object with its receiver name.
    auto& client = player.create_object(host::DesktopHostActivityOptions{}.receiver_object);
    manager_ = &client.add_component<tevrin::TevrinClientManager>();
    add_data_source_provider(player);
    // The settings record is loaded (and written back) here; it shapes every session's parameters.
    settings_ = tevrin::AddSettingsToScene(player);
    // The data file reads data.tevrin now, the history store takes its saved history from it; the file is
    // rewritten after every change, on focus loss and on quit.
    history_ = tevrin::AddHistoryToScene(player, *settings_.settingsDataSource);
    menu_ = add_menu_scene(player, camera, settings_);
    if (options.connect) {
        direct_ = &player.create_object("DirectConnection")
                       .add_component<DirectConnection>(*manager_, settings_, *options.connect);
    }
}

ClientScene::~ClientScene() {
    host::set_current_activity(nullptr);
    loader_->set_observer({});  // the display subsystem goes with the scene
}

}  // namespace app
