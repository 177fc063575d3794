/*
 * Reads a file descriptor without waiting for data and hands out its lines one at a time. next()
 * first looks for a line in pending_ and polls for more bytes only when it finds none. Bytes
 * before start_ are already handed out and those from start_ to scanned_ hold no newline, so
 * start_ <= scanned_ <= pending_.size() must hold. A line over kMaxLineBytes is reported once and
 * its content dropped.
 */
#include "console_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

ConsoleInput::ConsoleInput(int fd, bool owned) : fd_(fd), owned_(owned), terminal_(::isatty(fd) == 1) {}

ConsoleInput::~ConsoleInput() {
    if (owned_ && fd_ >= 0) {
        ::close(fd_);
    }
}

void ConsoleInput::append(const char* data, std::size_t size) {
    if (skipping_) {
        // Still inside an overlong line: "xyz\nquit\n" loses its first four bytes and "quit\n" is
        // kept.
        const auto* end = static_cast<const char*>(std::memchr(data, '\n', size));
        if (end == nullptr) {
            return;
        }
        skipping_ = false;
        size -= static_cast<std::size_t>(end + 1 - data);
        data = end + 1;
    }
    // Lines already handed out are dropped once they are the larger part, so each byte moves a bounded
    // number of times.
    if (start_ > 0 && start_ >= pending_.size() / 2) {
        pending_.erase(0, start_);
        // Positions move with the erased bytes; scanned_ is at least start_, so this cannot wrap.
        scanned_ -= start_;
        start_ = 0;
    }
    pending_.append(data, size);
}

ConsoleInput::Taken ConsoleInput::take_line(std::string& line) {
    // Starts where the last search stopped, so a long line arriving in pieces is not searched from
    // its beginning each time.
    const auto end = pending_.find('\n', scanned_);
    if (end == std::string::npos) {
        scanned_ = pending_.size();
        if (scanned_ - start_ > kMaxLineBytes) {
            // The line's end has not arrived, so the held part is freed and skipping_ makes
            // append() drop the rest up to the newline.
            pending_.clear();
            start_ = scanned_ = 0;
            skipping_ = true;
            return Taken::TooLong;
        }
        return Taken::None;
    }
    const auto length = end - start_;
    const auto from = start_;
    start_ = scanned_ = end + 1;
    // Here the newline is already in pending_ and start_ is past it, so nothing remains to skip.
    if (length > kMaxLineBytes) {
        return Taken::TooLong;
    }
    line.assign(pending_, from, length);
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return Taken::Line;
}

ConsoleInput::Status ConsoleInput::next(std::string& line) {
    // An input that never pauses (a device, a file without end) still leaves the scene its frames.
    std::size_t read_now = 0;
    for (;;) {
        switch (take_line(line)) {
            case Taken::Line:
                return Status::Line;
            case Taken::TooLong:
                return Status::TooLong;
            case Taken::None:
                break;
        }
        if (ended_) {
            // A last line without a newline is still handed out; the following call finds nothing
            // left and returns End. The tail of a skipped line does not count.
            const bool left = start_ < pending_.size() && !skipping_;
            if (left) {
                line.assign(pending_, start_);
            }
            pending_.clear();
            start_ = scanned_ = 0;
            return left ? Status::Line : Status::End;
        }
        if (read_now > kMaxLineBytes) {
            return Status::NothingYet;
        }
        pollfd ready{fd_, POLLIN, 0};
        // The zero timeout makes poll() return at once, and read() is reached only when it reports
        // something.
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
        char buffer[16384];
        const auto count = ::read(fd_, buffer, sizeof buffer);
        if (count > 0) {
            read_now += static_cast<std::size_t>(count);
            append(buffer, static_cast<std::size_t>(count));
        } else if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            // Neither error means the input is over, so the next call tries again.
            return Status::NothingYet;
        } else {
            ended_ = true;  // end of input, or an input that can no longer be read
        }
    }
}

}  // namespace app
