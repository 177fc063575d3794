// Assembles the client's scene on a player: the XR runtime, the host activity and the client manager.
// Later pieces of the menu add their objects here.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client_options.h"
#include "platform/engine/player.h"
#include "platform/host/desktop_host_activity.h"
#include "platform/xr/general_settings.h"
#include "runtime/client/core/tevrin_client_manager.h"

namespace app {

// Connects once to a fixed server with default parameters and quits when the session is over.
class DirectConnection final : public engine::MonoBehaviour {
  public:
    DirectConnection(tevrin::TevrinClientManager& manager, ServerEndpoint server);
    void Start() override;

    bool finished() const { return finished_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

  private:
    engine::Ref<tevrin::TevrinClientManager> manager_;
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

  private:
    std::shared_ptr<xr::OpenXrLoader> loader_;
    std::optional<xr::ScopedGeneralSettings> xr_settings_;
    std::shared_ptr<host::DesktopHostActivity> activity_;
    tevrin::TevrinClientManager* manager_ = nullptr;
    DirectConnection* direct_ = nullptr;
};

// Connection time-out for a session started from the command line, in seconds.
inline constexpr std::uint32_t kDefaultConnectionTimeout = 15;

}  // namespace app
