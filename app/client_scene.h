// Assembles the client's scene on a player: the XR runtime, the host activity, the global data sources,
// the client manager, the stores and the menu scene with the connection flow.
#pragma once

#include <memory>
#include <optional>

#include "client_options.h"
#include "platform/engine/player.h"
#include "platform/host/desktop_host_activity.h"
#include "platform/xr/display_subsystem.h"
#include "platform/xr/general_settings.h"
#include "platform/xr/input_subsystem.h"
#include "scene/menu_scene.h"

namespace app {

class ClientScene {
  public:
    ClientScene(engine::Player& player, const ClientOptions& options);
    ~ClientScene();
    ClientScene(const ClientScene&) = delete;
    ClientScene& operator=(const ClientScene&) = delete;

    const SceneServices& services() const { return services_; }
    const MenuScene& menu() const { return menu_; }
    const xr::InputSubsystem& input_subsystem() const { return *input_; }

  private:
    std::shared_ptr<xr::OpenXrLoader> loader_;
    // The headset's display runs while the XR runtime runs.
    std::unique_ptr<xr::DisplaySubsystem> display_ = std::make_unique<xr::DisplaySubsystem>();
    // Its tracking input too; it keeps the tracking origin, which a desktop runtime can put on the floor.
    std::unique_ptr<xr::InputSubsystem> input_ = std::make_unique<xr::InputSubsystem>();
    std::optional<xr::ScopedGeneralSettings> xr_settings_;
    std::shared_ptr<host::DesktopHostActivity> activity_;
    SceneServices services_;
    MenuScene menu_;
};

}  // namespace app
