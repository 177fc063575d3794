// Assembles the client's scene on a player: the XR runtime, the host activity, the client manager, the
// stores and the menu scene.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client_options.h"
#include "frontend/history/history_scene.h"
#include "frontend/settings/settings_scene.h"
#include "platform/engine/player.h"
#include "platform/host/desktop_host_activity.h"
#include "platform/xr/display_subsystem.h"
#include "platform/xr/general_settings.h"
#include "runtime/client/core/tevrin_client_manager.h"
#include "scene/menu_scene.h"

namespace app {

// Connects once to a fixed server with parameters from the settings record and quits when the session is
// over.
class DirectConnection final : public engine::MonoBehaviour {
  public:
    DirectConnection(tevrin::TevrinClientManager& manager, const tevrin::SettingsScene& settings,
                     ServerEndpoint server);
    void Start() override;

    bool finished() const { return finished_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

  private:
    engine::Ref<tevrin::TevrinClientManager> manager_;
    engine::Ref<tevrin::DataSourceSettings> settings_;
    engine::Ref<tevrin::DataControllerSettings> settings_controller_;
    ServerEndpoint server_;
    bool finished_ = false;
    bool failed_ = false;
    std::string error_;
};

class ClientScene {
  public:
    ClientScene(engine::Player& player, const ClientOptions& options);
    ~ClientScene();
    ClientScene(const ClientScene&) = delete;
    ClientScene& operator=(const ClientScene&) = delete;

    tevrin::TevrinClientManager& manager() const { return *manager_; }
    DirectConnection* direct_connection() const { return direct_; }
    const host::DesktopHostActivity& host_activity() const { return *activity_; }
    const xr::OpenXrLoader& loader() const { return *loader_; }
    const tevrin::SettingsScene& settings() const { return settings_; }
    const tevrin::HistoryScene& history() const { return history_; }
    const MenuScene& menu() const { return menu_; }

  private:
    std::shared_ptr<xr::OpenXrLoader> loader_;
    // The headset's display runs while the XR runtime runs.
    std::unique_ptr<xr::DisplaySubsystem> display_ = std::make_unique<xr::DisplaySubsystem>();
    std::optional<xr::ScopedGeneralSettings> xr_settings_;
    std::shared_ptr<host::DesktopHostActivity> activity_;
    tevrin::TevrinClientManager* manager_ = nullptr;
    DirectConnection* direct_ = nullptr;
    tevrin::SettingsScene settings_;
    tevrin::HistoryScene history_;
    MenuScene menu_;
};

}  // namespace app
