#include "runtime/client/signaling/sample_signaling.h"

#include <fmt/format.h>

#include <algorithm>
#include <asio.hpp>
#include <stdexcept>
#include <system_error>

#include "runtime/client/signaling/queued_send.h"
#include "runtime/client/signaling/server_address.h"
#include "runtime/client/signaling/signaling_connection.h"
#include "runtime/log/debug.h"
#include "runtime/wire/byte_stream.h"
#include "runtime/wire/signaling_receiver.h"
#include "runtime/wire/vexo_xml_writer.h"

namespace tevrin {
namespace {

constexpr std::size_t kWorkerThreads = 2;
constexpr std::size_t kInitialBufferSize = 1024;
// Each read takes what has arrived, up to this much; frames are cut out of it.
constexpr std::size_t kReadChunk = 64 * 1024;

constexpr std::string_view kConnectFailure = "+++> StartSignaling:\n";
constexpr std::string_view kReceiveEnded = "[SampleSignaling]: Signaling ended: ";

// Nothing waits for the routines: whatever they end with stays with them.
constexpr auto kUnobserved = [](const std::exception_ptr&) {};

bool is_invalid_operation(const std::error_code& code) {
    return code == asio::error::already_connected || code == asio::error::already_started ||
           code == asio::error::in_progress;
}

bool is_io_error(const std::error_code& code) {
    return code == std::error_code(EIO, asio::system_category()) || code == asio::error::eof;
}

// The errors that mean "could not reach the server" rather than a fault of the client.
bool is_expected_failure(const std::error_code& code) {
    return code == std::errc::connection_refused || code == asio::error::host_not_found ||
           code == asio::error::host_not_found_try_again;
}

// Logs a failed connect by the kind of error; returns whether the routine ends with the error.
// There are no stack traces in C++: where the line has one, it is empty.
bool log_connect_failure(const SignalingConnection* client, const std::exception_ptr& failure) {
    const bool closed = client && client->was_closed();
    const bool cancelled = client && client->was_cancelled();
    std::error_code code;
    std::string message;
    try {
        std::rethrow_exception(failure);
    } catch (const std::system_error& error) {
        code = error.code();
        message = code.message();
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "Unknown error";
    }
    if (cancelled || code == asio::error::operation_aborted) {
        Trace::Log(std::string(kConnectFailure) +
                   "TaskCanceledException: Connecting to signaling server cancelled by the user.");
    } else if (closed || code == asio::error::bad_descriptor) {
        Trace::Log(
            std::string(kConnectFailure) +
            "ObjectDisposedException: tcp listener was shut down while waiting for connections: " + message);
    } else if (is_invalid_operation(code)) {
        Trace::Log(std::string(kConnectFailure) + "InvalidOperationException: " + message + "\n");
    } else if (is_io_error(code)) {
        Trace::Log(std::string(kConnectFailure) + "IOException: " + message);
    } else if (code && code.category() == asio::system_category()) {
        Trace::Log(std::string(kConnectFailure) + "SocketException: " + message);
    } else {
        if (is_expected_failure(code)) {
            Debug::Log(message);
        } else {
            Debug::LogError(message + "\n");
        }
        Debug::Log(message + "\n");
        return true;
    }
    return false;
}

}  // namespace

struct SampleSignaling::Routines {
    static asio::awaitable<void> ConnectAsync(SampleSignaling& self, asio::ip::address address,
                                              std::int32_t port) {
        std::shared_ptr<SignalingConnection> client;
        std::exception_ptr failure;
        try {
            client = self.CreateClient();
            Trace::Log("==========> Signaling Connecting. <==========");
            if (port < 0 || port > 65535) {
                throw std::out_of_range(fmt::format("The port {} is outside the range 0 to 65535.", port));
            }
            co_await client->connect({address, static_cast<std::uint16_t>(port)});
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            if (log_connect_failure(client.get(), failure)) {
                std::rethrow_exception(failure);
            }
            co_return;
        }

        Trace::Log("==========> Signaling Connected! <==========");
        Debug::Log("[SampleSignaling]:\tSending connected!");
        // Announced on the connection just made, whatever another Start may have done meanwhile.
        co_await SendMessageAsync(
            *client, [](ByteStream& stream) { VexoXmlWriter::WriteConnectedMessage(stream); },
            kInitialBufferSize);
        Debug::Log("[SampleSignaling]: Sent connected!");

        std::exception_ptr loop_failure;
        try {
            co_await asio::co_spawn(client->strand(), ReceiveLoopAsync(self, client), asio::use_awaitable);
        } catch (...) {
            loop_failure = std::current_exception();
        }
        Trace::Log("==========> Signaling Disconnecting! <==========");
        Trace::Log("==========> Signaling Disconnected! <==========");
        if (loop_failure) {
            std::rethrow_exception(loop_failure);
        }
    }

    // Runs on the connection's strand, the only reader of the connection.
    static asio::awaitable<bool> ReceiveLoopAsync(SampleSignaling& self,
                                                  std::shared_ptr<SignalingConnection> client) {
        SignalingReceiver receiver(self);
        receiver.Begin();
        std::vector<std::uint8_t> buffer(kReadChunk);
        for (;;) {
            std::error_code error;
            const std::size_t count = co_await client->read_some(asio::buffer(buffer), error);
            bool more = true;
            try {
                more = count == 0 || receiver.Receive({buffer.data(), count});
            } catch (const std::length_error& refused) {
                Debug::LogWarning(std::string(kReceiveEnded) + refused.what());
                throw;
            }
            if (!more) {
                break;
            }
            if (error == asio::error::eof) {
                receiver.EndOfStream();
                break;
            }
            if (error) {
                // A Stop is asked for and needs no warning; a failing connection does.
                if (!client->was_closed()) {
                    Debug::LogWarning(std::string(kReceiveEnded) +
                                      "the connection failed: " + error.message());
                }
                throw std::system_error(error);
            }
        }
        co_return false;
    }

    // The payload after room for the header. A text the writer refuses gives no frame (nullptr), as a
    // failed send does; a payload larger than a frame may carry is refused with a logged
    // std::length_error, so the caller learns that the message cannot go out.
    template <typename Write>
    static std::shared_ptr<MemoryStream> BuildFrame(std::string_view what, Write write) {
        auto stream = std::make_shared<MemoryStream>(kInitialBufferSize);
        stream->set_position(kFrameHeaderSize);
        try {
            write(*stream);
        } catch (const std::exception&) {
            return nullptr;
        }
        const std::size_t length = stream->position() - kFrameHeaderSize;
        if (length > static_cast<std::size_t>(kMaxPayloadLength)) {
            const std::string refusal = fmt::format(
                "[SampleSignaling]: Not sending the {}: its message of {} bytes is larger than the {} "
                "bytes a frame may carry.",
                what, length, kMaxPayloadLength);
            Debug::LogError(refusal);
            throw std::length_error(refusal);
        }
        return stream;
    }

    static asio::awaitable<void> SendFrameAsync(SampleSignaling& self, std::shared_ptr<MemoryStream> frame) {
        if (!frame) {
            throw std::invalid_argument("The message could not be written.");
        }
        const auto client = self.CurrentClient();
        co_await SendAsync(client, *frame);
    }

    static asio::awaitable<void> SendSdpAsync(SampleSignaling& self, std::shared_ptr<MemoryStream> frame) {
        co_await SendFrameAsync(self, std::move(frame));
    }

    static asio::awaitable<void> SendIceCandidateAsync_OG(SampleSignaling& self,
                                                          std::shared_ptr<MemoryStream> frame) {
        co_await SendFrameAsync(self, std::move(frame));
    }

    // Used for the announcement, the one message allowed on a connection before it has been announced.
    template <typename Write>
    static asio::awaitable<void> SendMessageAsync(SignalingConnection& client, Write write,
                                                  std::size_t bufferSize) {
        MemoryStream stream(bufferSize);
        stream.set_position(kFrameHeaderSize);
        write(stream);
        const auto connection = client.shared_from_this();
        co_await SendAsync(connection, stream, true);
    }

    // Puts the header in front of what was written after it and hands the frame over in one write.
    static asio::awaitable<void> SendAsync(std::shared_ptr<SignalingConnection> client, MemoryStream& message,
                                           bool announcement = false) {
        const std::size_t length = message.position() - kFrameHeaderSize;
        auto& bytes = message.buffer();
        write_frame_header(std::span<std::uint8_t, kFrameHeaderSize>(bytes.data(), kFrameHeaderSize),
                           static_cast<std::int32_t>(length));
        if (!client) {
            throw std::system_error(asio::error::not_connected);
        }
        const std::span<const std::uint8_t> frame(bytes.data(), kFrameHeaderSize + length);
        if (announcement) {
            co_await client->write_announcement(frame);
        } else {
            co_await client->write(frame);
        }
    }

    // Chains send after the queue's tail: it starts once the tail has completed. A candidate is cancelled
    // if the tail failed or was cancelled; an SDP is not (it only keeps its place in the order) and
    // passes the tail's outcome on, so its own failure cancels no candidate.
    static void SendQueuedAsync(SampleSignaling& self, std::function<asio::awaitable<void>()> send,
                                bool keeps_order_only) {
        auto executor = self.pool_->get_executor();
        auto tail = std::make_shared<QueuedSend>(executor);
        std::shared_ptr<QueuedSend> previous;
        {
            std::lock_guard lock(self._lock);
            previous = std::exchange(self._lastSendTask, tail);
        }
        auto start = [executor, send = std::move(send), tail, keeps_order_only](bool before) {
            asio::co_spawn(executor, send(),
                           [tail, keeps_order_only, before](const std::exception_ptr& failure) {
                               tail->complete(keeps_order_only ? before : !failure);
                           });
        };
        if (!previous) {
            start(true);
            return;
        }
        previous->then([start = std::move(start), tail, keeps_order_only](bool written) {
            if (written || keeps_order_only) {
                start(written);
            } else {
                tail->complete(false);
            }
        });
    }
};

SampleSignaling::SampleSignaling() : pool_(std::make_unique<asio::thread_pool>(kWorkerThreads)) {
    Debug::Log("[SampleSignaling]: Initialized Signaling Implementation");
}

SampleSignaling::~SampleSignaling() {
    std::vector<std::shared_ptr<SignalingConnection>> open;
    {
        std::lock_guard lock(_lock);
        destroying_ = true;
        for (const auto& weak : connections_) {
            if (auto connection = weak.lock()) {
                open.push_back(std::move(connection));
            }
        }
    }
    for (const auto& connection : open) {
        connection->close(true);
    }
    open.clear();
    pool_->join();
}

void SampleSignaling::Start(std::string_view ipAddress, std::uint32_t port) {
    Debug::Log(fmt::format("[SampleSignaling]: Start {0},{1}", ipAddress, port));
    const auto address = ParseServerAddress(ipAddress);
    if (!address) {
        throw std::invalid_argument(fmt::format("'{}' is not an IP address.", ipAddress));
    }
    asio::co_spawn(*pool_, Routines::ConnectAsync(*this, *address, static_cast<std::int32_t>(port)),
                   kUnobserved);
}

void SampleSignaling::Stop() {
    StopTcpConnection();
}

void SampleSignaling::StopTcpConnection() {
    try {
        if (auto client = CurrentClient()) {
            client->close(false);
        }
    } catch (const std::exception& error) {
        Debug::LogError(error.what());
        throw;
    }
}

void SampleSignaling::SendSdp(std::string_view sdp) {
    auto frame =
        Routines::BuildFrame("SDP", [&](ByteStream& stream) { VexoXmlWriter::WriteSdp(sdp, stream); });
    // Through the queue, so the answer leaves before the candidates handed over after it.
    Routines::SendQueuedAsync(
        *this, [this, frame = std::move(frame)] { return Routines::SendSdpAsync(*this, frame); }, true);
}

void SampleSignaling::SendIceCandidate(std::string_view id, std::int32_t lineIndex,
                                       std::string_view candidate) {
    auto frame = Routines::BuildFrame("ICE candidate", [&](ByteStream& stream) {
        VexoXmlWriter::WriteIceCandidate(id, lineIndex, candidate, stream);
    });
    // SendIceCandidateAsync: queue the candidate's send, not yet started.
    Routines::SendQueuedAsync(
        *this, [this, frame = std::move(frame)] { return Routines::SendIceCandidateAsync_OG(*this, frame); },
        false);
}

bool SampleSignaling::WaitForQueuedSends(std::chrono::milliseconds timeout) {
    std::shared_ptr<QueuedSend> tail;
    {
        std::lock_guard lock(_lock);
        tail = _lastSendTask;
    }
    return !tail || tail->wait_for(timeout);
}

std::shared_ptr<SignalingConnection> SampleSignaling::CreateClient() {
    std::lock_guard lock(_lock);
    auto client = std::make_shared<SignalingConnection>(*pool_, destroying_);
    _client = client;
    std::erase_if(connections_, [](const auto& weak) { return weak.expired(); });
    connections_.push_back(client);
    return client;
}

std::shared_ptr<SignalingConnection> SampleSignaling::CurrentClient() {
    std::lock_guard lock(_lock);
    return _client;
}

}  // namespace tevrin
