#include "client_scene.h"

#include "platform/binding/data_source_provider.h"

namespace app {

ClientScene::ClientScene(engine::Player& player, const ClientOptions& options)
    : loader_(std::make_shared<xr::OpenXrLoader>()) {
    xr_settings_.emplace(xr::GeneralSettings::with_loader(loader_));
    loader_->set_observer(
        [display = display_.get(), input = input_.get()](xr::LoaderStep step, bool succeeded) {
            if (succeeded && step == xr::LoaderStep::Start) {
                display->start();
                input->start();
            } else if (succeeded && step == xr::LoaderStep::Stop) {
                display->stop();
                input->stop();
            }
        });
    // The menu runs on the application's own XR runtime, which is up when the scene starts.
    loader_->initialize();
    loader_->start();

    activity_ = std::make_shared<host::DesktopHostActivity>(
        player.main_thread_queue(),
        host::DesktopHostActivityOptions{.session_seconds = options.session_seconds});
    host::set_current_activity(activity_);

    // The stores offer themselves to the menu's consumers through the global provider, so it comes first.
    add_data_source_provider(player);
    // The display-mode component sits on the main camera from the start.
    auto& camera = add_main_camera(player);
    // The host activity sends the end of a session to the object with its receiver name.
    auto& client = player.create_object(host::DesktopHostActivityOptions{}.receiver_object);
    services_.client_manager = &client.add_component<tevrin::TevrinClientManager>();
    // The settings record is loaded (and written back) here; it shapes every session's parameters.
    services_.settings = tevrin::AddSettingsToScene(player);
    // The data file reads data.tevrin now, the history store takes its saved history from it and is
    // offered through the global provider before the history's controllers look for it; the file is
    // rewritten after every change, on focus loss and on quit.
    services_.history = tevrin::AddHistoryToScene(player, *services_.settings.settingsDataSource);
    menu_ = add_menu_scene(player, camera, services_);
}

ClientScene::~ClientScene() {
    host::set_current_activity(nullptr);
    loader_->set_observer({});  // the display and input subsystems go with the scene
}

}  // namespace app
