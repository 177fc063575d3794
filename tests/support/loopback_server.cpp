#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace test_support {
namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Binds a TCP socket to 127.0.0.1 with a port the system picks; returns the socket and its port.
int bind_loopback(std::uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        fail("socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        fail("bind");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Waits until fd is ready for events or the deadline passes.
bool wait_ready(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
        if (ready > 0) {
            return true;
        }
        if (ready == 0) {
            return false;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

std::string length_prefix(std::size_t length) {
    const auto n = static_cast<std::uint32_t>(length);
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
            static_cast<char>(n)};
}

}  // namespace

LoopbackConnection::~LoopbackConnection() {
    close();
}

bool LoopbackConnection::write(std::string_view bytes, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (fd_ >= 0 && !bytes.empty()) {
        if (!wait_ready(fd_, POLLOUT, deadline)) {
            return false;
        }
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return fd_ >= 0;
}

bool LoopbackConnection::write_frame(std::string_view payload, std::chrono::milliseconds timeout) {
    return write(length_prefix(payload.size()) + std::string(payload), timeout);
}

std::optional<std::string> LoopbackConnection::read_exact(std::size_t count,
                                                          std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::string out(count, '\0');
    std::size_t have = 0;
    while (fd_ >= 0 && have < count) {
        if (!wait_ready(fd_, POLLIN, deadline)) {
            return std::nullopt;
        }
        const ssize_t got = ::recv(fd_, out.data() + have, count - have, MSG_DONTWAIT);
        if (got == 0) {
            return std::nullopt;
        }
        if (got < 0) {
            if (errno == EAGAIN || errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        have += static_cast<std::size_t>(got);
    }
    if (have < count) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> LoopbackConnection::read_frame(std::chrono::milliseconds timeout,
                                                          std::size_t max_payload) {
    const auto deadline = Clock::now() + timeout;
    const auto header = read_exact(4, timeout);
    if (!header) {
        return std::nullopt;
    }
    const auto byte = [&](int i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>((*header)[i]));
    };
    const std::uint32_t length = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
    if (length > max_payload) {
        return std::nullopt;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return read_exact(length, std::max(left, std::chrono::milliseconds(0)));
}

bool LoopbackConnection::wait_for_close(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    char sink[4096];
    while (fd_ >= 0) {
        if (!wait_ready(fd_, POLLIN, deadline)) {
            return false;
        }
        const ssize_t got = ::recv(fd_, sink, sizeof sink, MSG_DONTWAIT);
        if (got == 0) {
            return true;
        }
        if (got < 0 && errno != EAGAIN && errno != EINTR) {
            return true;  // reset
        }
    }
    return true;
}

std::size_t LoopbackConnection::available() const {
    int count = 0;
    if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &count) != 0) {
        return 0;
    }
    return static_cast<std::size_t>(count);
}

void LoopbackConnection::close() {
    if (fd_ >= 0) {
        ::shutdown(fd_, SHUT_WR);
        ::close(fd_);
        fd_ = -1;
    }
}

void LoopbackConnection::reset() {
    if (fd_ >= 0) {
        const linger abort{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(fd_);
        fd_ = -1;
    }
}

LoopbackServer::LoopbackServer() {
    fd_ = bind_loopback(port_);
    if (::listen(fd_, 16) != 0) {
        ::close(fd_);
        fail("listen");
    }
}

LoopbackServer::~LoopbackServer() {
    close();
}

std::unique_ptr<LoopbackConnection> LoopbackServer::accept(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (fd_ >= 0 && wait_ready(fd_, POLLIN, deadline)) {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            return std::make_unique<LoopbackConnection>(client);
        }
        if (errno != EAGAIN && errno != EINTR && errno != ECONNABORTED) {
            return nullptr;
        }
    }
    return nullptr;
}

bool LoopbackServer::has_pending_client() const {
    return fd_ >= 0 && wait_ready(fd_, POLLIN, Clock::now());
}

void LoopbackServer::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

ClosedPort::ClosedPort() {
    fd_ = bind_loopback(port_);
}

ClosedPort::~ClosedPort() {
    ::close(fd_);
}

}  // namespace test_support
