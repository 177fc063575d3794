#include "console_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace app {

ConsoleInput::ConsoleInput(int fd, bool owned) : fd_(fd), owned_(owned), terminal_(::isatty(fd) == 1) {}

ConsoleInput::~ConsoleInput() {
    if (owned_ && fd_ >= 0) {
        ::close(fd_);
    }
}

bool ConsoleInput::take_line(std::string& line) {
    const auto end = pending_.find('\n');
    if (end == std::string::npos) {
        return false;
    }
    line.assign(pending_, 0, end);
    pending_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

ConsoleInput::Status ConsoleInput::next(std::string& line) {
    while (!take_line(line)) {
        if (ended_) {
            if (pending_.empty()) {
                return Status::End;
            }
            line = std::move(pending_);
            pending_.clear();
            return Status::Line;
        }
        pollfd ready{fd_, POLLIN, 0};
        const int polled = ::poll(&ready, 1, 0);
        if (polled == 0) {
            return Status::NothingYet;
        }
        if (polled < 0) {
            if (errno == EINTR) {
                return Status::NothingYet;
            }
            ended_ = true;
            continue;
        }
        char buffer[4096];
        const auto count = ::read(fd_, buffer, sizeof buffer);
        if (count > 0) {
            pending_.append(buffer, static_cast<std::size_t>(count));
        } else if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            return Status::NothingYet;
        } else {
            ended_ = true;  // end of input, or an input that can no longer be read
        }
    }
    return Status::Line;
}

}  // namespace app
