// Joins the native library and the session's signaling object: the library's four callbacks call into
// the installed object, and the object's receive events are forwarded into the library.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/client/core/guarded.h"
#include "runtime/wire/signaling_base.h"

namespace tevrin {

class AndroidSignalingHandler {
  public:
    // Written on the main thread before the host activity is called; read by the library's threads.
    static Guarded<std::shared_ptr<SignalingBase>> AndroidSignaling;
    static Guarded<std::string> Address;
    static Guarded<std::uint32_t> Port;

    // Installs the session's signaling object and registers the callbacks with the library. The
    // forwarding handlers are subscribed once per object, however often it is installed.
    static void InitSignalingImplementation(std::shared_ptr<SignalingBase> customSignalingImplementation);
    static void Init();
    static void RegisterSignalingEventHandlers();

    // Called from the library through the registered callbacks. Each answers true once the signaling
    // object took the call; any error is logged and answered with false.
    static bool OnSdpCallBack(const std::optional<std::string>& sdp);
    static bool OnIceCandidateCallBack(const std::optional<std::string>& sdpMid, std::int32_t mlineIndex,
                                       const std::optional<std::string>& candidate);
    static bool ShouldStartSignaling();
    static bool StopSignaling();
};

}  // namespace tevrin
