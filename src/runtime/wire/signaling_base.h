// The transport over which the headset and the rendering server exchange SDP and ICE candidates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/wire/multicast_event.h"

namespace tevrin {

// sdp: the session description the server sent.
using SdpReceivedEvent = MulticastEvent<const std::string&>;
// mId (absent when the server sent none), mLineIndex, candidate.
using IceCandidateReceivedEvent =
    MulticastEvent<const std::optional<std::string>&, std::int32_t, const std::string&>;

using SdpReceivedEventHandler = SdpReceivedEvent::Handler;
using IceCandidateReceivedEventHandler = IceCandidateReceivedEvent::Handler;

class SignalingBase {
  public:
    virtual ~SignalingBase() = default;
    SignalingBase(const SignalingBase&) = delete;
    SignalingBase& operator=(const SignalingBase&) = delete;

    // Subscribed to by the client runtime (the native signaling bridge). Handlers run on the thread that
    // raises the event, which for a network implementation is a worker thread, never the main thread.
    SdpReceivedEvent OnSdpReceived;
    IceCandidateReceivedEvent OnIceReceived;

    // Begins signaling with the server and returns without waiting for the connection. Throws when
    // ipAddress is not an IP address literal.
    virtual void Start(std::string_view ipAddress, std::uint32_t port) = 0;
    // Ends the signaling connection; returns when it is closed.
    virtual void Stop() = 0;
    // Sends the local SDP answer; returns at once.
    virtual void SendSdp(std::string_view sdp) = 0;
    // Sends one local ICE candidate; returns at once.
    virtual void SendIceCandidate(std::string_view mId, std::int32_t mLineIndex,
                                  std::string_view candidate) = 0;

    // Raise the events; implementations call them for every message received. An exception thrown by a
    // handler stops the raise and propagates to the caller.
    void SdpReceived(const std::string& sdp) { OnSdpReceived.raise(sdp); }
    void IceReceived(const std::optional<std::string>& mId, std::int32_t mLineIndex,
                     const std::string& candidate) {
        OnIceReceived.raise(mId, mLineIndex, candidate);
    }

    void Initialize() {}

  protected:
    SignalingBase() = default;
};

}  // namespace tevrin
