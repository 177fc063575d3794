// The native streaming library's entry points, its callback types, and the two handlers that carry what
// the server sends into the library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vexo_client.h"

namespace tevrin {

class Communication {
  public:
    static constexpr const char* kLibraryName = "vexo-client";

    // The callbacks answer 1 for true and 0 for false.
    using OnSdpCallBackDelegate = VexoOnSdpCallback;
    using OnIceCandidateCallBackDelegate = VexoOnIceCandidateCallback;
    using ShouldStartSignalingDelegate = VexoShouldStartSignalingCallback;
    using StopSignalingDelegate = VexoStopSignalingCallback;

    // Each entry point is resolved from the library the first time it is called and then kept. A missing
    // library or entry point throws host::NativeLibraryError (not caught here). Texts are passed as
    // NUL-terminated UTF-8 copies that live for the length of the call.
    static bool SetOnSdpCallBack(OnSdpCallBackDelegate callback, std::string_view sdp);
    static bool SetOnIceCandidateCallBack(OnIceCandidateCallBackDelegate callback, std::string_view sdpMid,
                                          std::int32_t mlineIndex, std::string_view candidate);
    static bool SetShouldStartSignalingFP(ShouldStartSignalingDelegate callback);
    static bool SetStopSignalingFP(StopSignalingDelegate callback);
    static void CallCreateAnswerSdp(std::string_view sdp);
    // An absent mid is passed as a null pointer.
    static void CallAddIceCandidate(const std::optional<std::string>& mid, std::int32_t mline,
                                    std::string_view candidate);

    // Forwarding handlers, subscribed to the installed signaling object's events.
    static void OnSdpReceived(const std::string& sdp);
    static void OnIceCandidateReceived(const std::optional<std::string>& mId, std::int32_t mLineIndex,
                                       const std::string& candidate);

    // Resolves the entry points from another library from now on (tests of a missing library); the
    // name follows host::NativeLibrary.
    static void UseLibrary(const std::string& name);
};

}  // namespace tevrin
