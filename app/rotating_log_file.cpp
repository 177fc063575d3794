#include "rotating_log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace app {

namespace {

bool is_plain_file(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

RotatingLogFile::RotatingLogFile(std::filesystem::path path, std::size_t max_bytes, int kept)
    : path_(std::move(path)), max_bytes_(std::max<std::size_t>(max_bytes, 1)), kept_(std::max(kept, 1)) {}

RotatingLogFile::~RotatingLogFile() {
    close();
}

std::filesystem::path RotatingLogFile::kept_path(int number) const {
    return path_.string() + "." + std::to_string(number);
}

std::optional<std::string> RotatingLogFile::open() {
    close();
    if (auto reason = keep_current()) {
        return reason;
    }
    return begin_file();
}

// Moves the file at the path to NAME.1, after moving the kept ones up. Nothing that is not a regular file
// is moved or written: a link could lead anywhere, a FIFO would block.
std::optional<std::string> RotatingLogFile::keep_current() {
    struct stat status {};
    if (::lstat(path_.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        return std::strerror(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return "it is not a regular file";
    }
    for (int number = kept_ - 1; number >= 1; --number) {
        const auto from = kept_path(number);
        // A move that something in the way refuses only gives that older file up sooner.
        if (is_plain_file(from)) {
            ::rename(from.c_str(), kept_path(number + 1).c_str());
        }
    }
    const auto newest = kept_path(1);
    if (::rename(path_.c_str(), newest.c_str()) != 0) {
        return "the previous log cannot be kept as " + newest.string() + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

// Only a file made here and now is written: O_EXCL refuses any name already taken, a link included.
std::optional<std::string> RotatingLogFile::begin_file() {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_APPEND,
                 0644);
    if (fd_ < 0) {
        return std::strerror(errno);
    }
    written_ = 0;
    return std::nullopt;
}

std::optional<std::string> RotatingLogFile::append(std::string_view line) {
    if (fd_ < 0) {
        return std::nullopt;
    }
    if (written_ > 0 && written_ + line.size() > max_bytes_) {
        if (auto reason = open()) {
            return reason;
        }
    }
    while (line.size() > max_bytes_) {
        write_all(line.substr(0, max_bytes_));
        line.remove_prefix(max_bytes_);
        if (auto reason = open()) {
            return reason;
        }
    }
    write_all(line);
    return std::nullopt;
}

void RotatingLogFile::write_all(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;  // a full disk loses the line, not the run
        }
        written_ += static_cast<std::size_t>(written);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void RotatingLogFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace app
