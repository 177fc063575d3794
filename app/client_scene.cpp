#include "client_scene.h"

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "runtime/client/core/tevrin_client_parameters.h"

namespace app {

DirectConnection::DirectConnection(tevrin::TevrinClientManager& manager, ServerEndpoint server)
    : manager_(&manager), server_(std::move(server)) {}

void DirectConnection::Start() {
    manager_->SwitchedFromNative.subscribe([this] {
        failed_ = manager_->Client()->HasConnectionFailed;
        finished_ = true;
        engine::Application::quit();
    });
    try {
        // Defaults until the settings record supplies them.
        manager_->SetTevrinSettings(tevrin::TevrinClientParameters(
            3600, tevrin::CodecSettings::Auto, false, nullptr, "", tevrin::ColorSpaceSetting::Gamma,
            {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}, "", "", false, nullptr));
    } catch (const std::exception& error) {
        // Without the native library no session can start.
        error_ = error.what();
        failed_ = true;
        finished_ = true;
        engine::Application::quit();
        return;
    }
    manager_->StartConnection(server_.address, server_.port, kDefaultConnectionTimeout);
}

ClientScene::ClientScene(engine::Player& player, const ClientOptions& options)
    : loader_(std::make_shared<xr::OpenXrLoader>()) {
    xr_settings_.emplace(xr::GeneralSettings::with_loader(loader_));
    // The menu runs on the application's own XR runtime, which is up when the scene starts.
    loader_->initialize();
    loader_->start();

    activity_ = std::make_shared<host::DesktopHostActivity>(
        player.main_thread_queue(),
        host::DesktopHostActivityOptions{.session_seconds = options.session_seconds});
    host::set_current_activity(activity_);

    // The host activity sends the end of a session to the object with its receiver name.
    auto& client = player.create_object(host::DesktopHostActivityOptions{}.receiver_object);
    manager_ = &client.add_component<tevrin::TevrinClientManager>();
    if (options.connect) {
        direct_ = &player.create_object("DirectConnection")
                       .add_component<DirectConnection>(*manager_, *options.connect);
    }
}

ClientScene::~ClientScene() {
    host::set_current_activity(nullptr);
}

}  // namespace app
