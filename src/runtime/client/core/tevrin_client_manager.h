// Hands the headset's display to the native player and takes it back: stops the application's XR runtime,
// has the platform client call the host activity, and when the host reports the session's end, marks a
// failure, restarts the XR runtime and tells the frontend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/ui/event_system.h"
#include "runtime/client/core/tevrin_client_base.h"
#include "runtime/client/core/tevrin_open_xr_manager.h"

namespace tevrin {

class TevrinClientManager : public engine::MonoBehaviour {
  public:
    // The operation the host activity sends the end-of-session text to.
    static constexpr const char* kNativeMessageReceived = "NativeMessageReceived";
    // Why the scene takes no presses while the native player has the display.
    static constexpr const char* kSessionRunning = "a session is running";

    TevrinClientManager();

    // Raised when a session is being started, before the XR runtime stops.
    engine::Event<> SwitchingToNative;
    // Raised when a native session has ended, before the XR runtime restarts.
    engine::Event<> OnTevrinTerminated;
    // Raised after the XR runtime has been restarted at the end of a session.
    engine::Event<> SwitchedFromNative;

    TevrinClientBase* Client() const { return _client.get(); }
    const std::string& ResourcesPath() const { return _resourcesPath; }
    void SetResourcesPath(std::string path) { _resourcesPath = std::move(path); }

    // Throws what installing the signaling object throws (a missing native library).
    void SetTevrinSettings(const TevrinClientParameters& parameters);
    // The host activity is called before this returns. From here until the session has ended the scene's
    // event system takes no presses: on the headset the menu is gone, and nothing may change the session.
    void StartConnection(std::string_view ipAddress, std::uint32_t port, std::uint32_t timeout);

  private:
    void NativeMessageReceived(const std::string& message);
    void ReturnFromNative(bool failed);
    void HostActivityFailed(const std::exception& error);
    engine::Routine ReturnAfterFailedHandOver();

    engine::Ref<ui::EventSystem> _heldEvents;

    std::unique_ptr<TevrinOpenXRManager> _openXRManager;
    std::unique_ptr<TevrinClientBase> _client;
    std::string _resourcesPath;
};

// "Disconnected" anywhere in the text, in any letter case.
bool IsNormalEnd(std::string_view message);

}  // namespace tevrin
