// The signaling client: a TCP connection to the rendering server's signaling endpoint that announces
// itself, receives framed SDP and ICE candidate messages and sends the local ones.
//
// All network work runs on the object's own worker pool; Start, SendSdp and SendIceCandidate return at
// once and nothing waits for the routines. Event handlers run on the receiving worker thread; they must
// neither wait for a send of the same object to complete (the send needs the connection that thread is
// serving) nor destroy the object.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/wire/frame.h"
#include "runtime/wire/signaling_base.h"

namespace asio {
class thread_pool;
}

namespace tevrin {

class SignalingConnection;
class QueuedSend;

class SampleSignaling : public SignalingBase {
  public:
    static constexpr std::int32_t DEFAULT_PORT = 9999;
    static constexpr float DEFAULT_TIMEOUT = 10.0f;
    static inline const std::string TEVRIN_CONNECTED_INTERNAL_MESSAGE{kConnectedMessage};

    SampleSignaling();
    // Closes every connection the object opened and waits until its routines have ended.
    ~SampleSignaling() override;

    // Throws std::invalid_argument when ipAddress is not an IP address literal.
    void Start(std::string_view ipAddress, std::uint32_t port) override;
    // Closes the current connection: a pending connect, read or write of it ends.
    void Stop() override;
    // SDPs and candidates leave in the order they were handed over, each written after the previous one;
    // after a candidate fails, later candidates are cancelled (an SDP still goes out). Both throw
    // std::length_error, after logging it, for a message larger than a frame may carry (kMaxPayloadLength);
    // such a message is not sent.
    void SendSdp(std::string_view sdp) override;
    void SendIceCandidate(std::string_view id, std::int32_t lineIndex, std::string_view candidate) override;

    // Waits until the message queued last so far has been written, has failed or was cancelled.
    bool WaitForQueuedSends(std::chrono::milliseconds timeout);

  private:
    struct Routines;
    friend struct Routines;

    void StopTcpConnection();
    std::shared_ptr<SignalingConnection> CreateClient();
    std::shared_ptr<SignalingConnection> CurrentClient();

    std::unique_ptr<asio::thread_pool> pool_;
    // Guards _client, _lastSendTask and the list of connections; held only to read or replace them.
    std::mutex _lock;
    std::shared_ptr<SignalingConnection> _client;
    std::shared_ptr<QueuedSend> _lastSendTask;
    std::vector<std::weak_ptr<SignalingConnection>> connections_;
    bool destroying_ = false;
};

}  // namespace tevrin
