// A TCP server on 127.0.0.1 with an ephemeral port for tests: accepts clients and reads and writes
// whole length-prefixed frames (4-byte big-endian length, then the payload). Every call is bounded by a
// deadline; nothing runs in the background, and the destructor closes whatever is still open.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace test_support {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds kLoopbackTimeout = 10s;

class LoopbackConnection {
  public:
    explicit LoopbackConnection(int fd) : fd_(fd) {}
    ~LoopbackConnection();
    LoopbackConnection(const LoopbackConnection&) = delete;
    LoopbackConnection& operator=(const LoopbackConnection&) = delete;

    // Each returns false or nothing on a time-out, the end of the stream or an error.
    bool write(std::string_view bytes, std::chrono::milliseconds timeout = kLoopbackTimeout);
    bool write_frame(std::string_view payload, std::chrono::milliseconds timeout = kLoopbackTimeout);
    std::optional<std::string> read_exact(std::size_t count,
                                          std::chrono::milliseconds timeout = kLoopbackTimeout);
    // A frame's payload; a frame announcing more than max_payload bytes is refused.
    std::optional<std::string> read_frame(std::chrono::milliseconds timeout = kLoopbackTimeout,
                                          std::size_t max_payload = 64u << 20);
    // Discards what arrives until the peer closes or resets the connection; false on a time-out.
    bool wait_for_close(std::chrono::milliseconds timeout = kLoopbackTimeout);
    // Bytes that can be read right now without waiting (0 also when the peer has closed).
    std::size_t available() const;

    // Orderly close: the peer reads the end of the stream.
    void close();
    // Abortive close: the peer's next read or write fails with a reset.
    void reset();
    bool is_open() const { return fd_ >= 0; }

  private:
    int fd_;
};

class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::uint16_t port() const { return port_; }
    static constexpr std::string_view address() { return "127.0.0.1"; }

    // The next client, or nothing if none connects in time.
    std::unique_ptr<LoopbackConnection> accept(std::chrono::milliseconds timeout = kLoopbackTimeout);
    // Whether a client has connected and waits to be accepted, without waiting.
    bool has_pending_client() const;
    // Stops listening: later connection attempts are refused.
    void close();

  private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

// A loopback port on which nothing listens while this lives, so connecting to it is refused.
class ClosedPort {
  public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    std::uint16_t port() const { return port_; }

  private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace test_support
