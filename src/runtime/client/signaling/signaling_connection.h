// One TCP connection of the signaling client. Its socket is used only on its strand; close() may be
// called from any thread and makes a pending connect, read or write end at once.
#pragma once

#include <asio.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <system_error>

namespace tevrin {

class SignalingConnection : public std::enable_shared_from_this<SignalingConnection> {
  public:
    using Strand = asio::strand<asio::thread_pool::executor_type>;

    // closed: the owner is going away; the connection refuses to connect.
    SignalingConnection(asio::thread_pool& pool, bool closed);

    const Strand& strand() const { return strand_; }

    // Each runs on the strand and throws std::system_error on failure.
    asio::awaitable<void> connect(asio::ip::tcp::endpoint endpoint);
    // One read; ec is set on failure or at the end of the stream. Must be awaited on the strand.
    asio::awaitable<std::size_t> read_some(asio::mutable_buffer buffer, std::error_code& ec);
    // Writes the bytes whole; a write requested during another begins when that one has completed.
    // Messages fail until the announcement, the first thing on the wire, has been written.
    asio::awaitable<void> write(std::span<const std::uint8_t> bytes);
    asio::awaitable<void> write_announcement(std::span<const std::uint8_t> bytes);

    // Shuts the connection down (any thread). cancelled: by the owner going away rather than by Stop.
    void close(bool cancelled);
    bool was_closed() const;
    bool was_cancelled() const;

  private:
    asio::awaitable<void> connect_on_strand(asio::ip::tcp::endpoint endpoint);
    asio::awaitable<void> write_on_strand(std::span<const std::uint8_t> bytes, bool announcement);

    Strand strand_;
    asio::ip::tcp::socket socket_;
    // Parks writers while another write is in progress; never expires, cancel_one wakes the oldest.
    asio::steady_timer write_turn_;
    bool writing_ = false;
    bool connected_ = false;
    bool announced_ = false;

    mutable std::mutex mutex_;  // guards the three below, which close() reads from any thread
    int fd_ = -1;
    bool closed_;
    bool cancelled_;
};

}  // namespace tevrin
