#include "runtime/client/signaling/signaling_connection.h"

#include <sys/socket.h>

#include <cerrno>

namespace tevrin {

SignalingConnection::SignalingConnection(asio::thread_pool& pool, bool closed)
    : strand_(asio::make_strand(pool.get_executor())),
      socket_(strand_),
      write_turn_(strand_, asio::steady_timer::time_point::max()),
      closed_(closed),
      cancelled_(closed) {}

asio::awaitable<void> SignalingConnection::connect(asio::ip::tcp::endpoint endpoint) {
    co_await asio::co_spawn(strand_, connect_on_strand(endpoint), asio::use_awaitable);
}

asio::awaitable<void> SignalingConnection::connect_on_strand(asio::ip::tcp::endpoint endpoint) {
    const auto self = shared_from_this();
    bool in_progress = false;
    {
        std::lock_guard lock(mutex_);
        if (closed_) {
            throw std::system_error(asio::error::bad_descriptor);
        }
        socket_.open(asio::ip::tcp::v4());
        socket_.non_blocking(true);
        fd_ = socket_.native_handle();
        // Begun under the lock: a close from here on finds the socket connecting (or connected), which
        // its shutdown aborts. A connect begun after the close would wait for the system's time-out.
        if (::connect(fd_, endpoint.data(), static_cast<socklen_t>(endpoint.size())) != 0) {
            if (errno != EINPROGRESS && errno != EINTR) {
                throw std::system_error(errno, asio::system_category());
            }
            in_progress = true;
        }
    }
    if (in_progress) {
        co_await socket_.async_wait(asio::socket_base::wait_write, asio::use_awaitable);
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(socket_.native_handle(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
            error = errno;
        }
        if (error != 0) {
            throw std::system_error(error, asio::system_category());
        }
    }
    // A close that came after the connection was made: the shutdown has ended it.
    if (was_closed()) {
        ::shutdown(socket_.native_handle(), SHUT_RDWR);
        throw std::system_error(asio::error::bad_descriptor);
    }
    connected_ = true;
}

asio::awaitable<std::size_t> SignalingConnection::read_some(asio::mutable_buffer buffer,
                                                            std::error_code& ec) {
    co_return co_await socket_.async_read_some(buffer, asio::redirect_error(asio::use_awaitable, ec));
}

asio::awaitable<void> SignalingConnection::write(std::span<const std::uint8_t> bytes) {
    co_await asio::co_spawn(strand_, write_on_strand(bytes, false), asio::use_awaitable);
}

asio::awaitable<void> SignalingConnection::write_announcement(std::span<const std::uint8_t> bytes) {
    co_await asio::co_spawn(strand_, write_on_strand(bytes, true), asio::use_awaitable);
}

asio::awaitable<void> SignalingConnection::write_on_strand(std::span<const std::uint8_t> bytes,
                                                           bool announcement) {
    const auto self = shared_from_this();
    while (writing_) {
        std::error_code woken;
        co_await write_turn_.async_wait(asio::redirect_error(asio::use_awaitable, woken));
    }
    writing_ = true;
    struct Turn {
        SignalingConnection& connection;
        ~Turn() {
            connection.writing_ = false;
            connection.write_turn_.cancel_one();
        }
    } turn{*this};
    if (!connected_ || (!announced_ && !announcement) || was_closed()) {
        throw std::system_error(asio::error::not_connected);
    }
    co_await asio::async_write(socket_, asio::buffer(bytes.data(), bytes.size()), asio::use_awaitable);
    announced_ = true;
}

void SignalingConnection::close(bool cancelled) {
    std::lock_guard lock(mutex_);
    closed_ = true;
    cancelled_ = cancelled_ || cancelled;
    if (fd_ >= 0) {
        // Shutting down rather than closing the descriptor: it wakes whatever waits on the socket from
        // any thread, while the descriptor itself stays with the strand until the connection is gone.
        ::shutdown(fd_, SHUT_RDWR);
    }
}

bool SignalingConnection::was_closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

bool SignalingConnection::was_cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

}  // namespace tevrin
