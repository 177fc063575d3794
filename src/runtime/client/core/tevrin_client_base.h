// What the client manager needs of a platform client: the session's parameters, where to connect, and
// the failure mark of the last session.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/event.h"
#include "runtime/client/core/tevrin_client_parameters.h"

namespace tevrin {

struct EventArgs {};

class TevrinClientBase {
  public:
    virtual ~TevrinClientBase() = default;
    TevrinClientBase(const TevrinClientBase&) = delete;
    TevrinClientBase& operator=(const TevrinClientBase&) = delete;

    virtual void SetInitializationData(const TevrinClientParameters& parameters);
    virtual void StartConnection(std::string_view ipAddress, std::uint32_t port, std::uint32_t timeout) = 0;
    virtual void OnConnectionTerminated(const EventArgs& e);

    // The last native session ended in a failure; cleared when a session starts.
    bool HasConnectionFailed = false;
    // sender, event arguments.
    engine::Event<TevrinClientBase&, const EventArgs&> ConnectionTerminated;

  protected:
    TevrinClientBase() = default;

    std::optional<TevrinClientParameters> _parameters;
};

}  // namespace tevrin
