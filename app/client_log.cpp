#include "client_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace app {

namespace {

// Keeps the previous run's log as NAME.1. Only a regular file of our own is moved or written: a link
// could lead anywhere and a FIFO would block the start, so anything else is a reason for no file.
std::optional<std::string> rotate(const std::filesystem::path& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        return std::strerror(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return "it is not a regular file";
    }
    const auto kept = file.string() + ".1";
    if (::rename(file.c_str(), kept.c_str()) != 0) {
        return "the previous log cannot be kept as " + kept + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

// Never follows a link, never waits for a FIFO's reader, never creates or truncates anything that is not
// a regular file.
int open_regular(const std::filesystem::path& file, std::string& reason) {
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_APPEND, 0644);
    if (fd < 0) {
        reason = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = "it is not a regular file";
        ::close(fd);
        return -1;
    }
    if (::ftruncate(fd, 0) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string timestamp() {
    const auto now = std::chrono::system_clock::now();
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{:%Y-%m-%d %H:%M:%S}.{:03d}", fmt::gmtime(std::chrono::system_clock::to_time_t(now)),
                       millis);
}

}  // namespace

ClientLog::ClientLog(const std::filesystem::path& data_dir, bool verbose, std::ostream& terminal)
    : terminal_level_(verbose ? engine::LogLevel::Info : engine::LogLevel::Warning), terminal_(terminal) {
    const auto path = data_dir / kLogFileName;
    std::error_code error;
    std::filesystem::create_directories(data_dir, error);
    auto reason = rotate(path);
    if (!reason) {
        std::string cause;
        fd_ = open_regular(path, cause);
        if (fd_ < 0) {
            reason = cause;
        }
    }
    previous_ =
        engine::Log::set_sink([this](engine::LogLevel level, std::string_view text) { write(level, text); });
    if (reason) {
        engine::Log::warning("Cannot write the log file " + path.string() + " (" + *reason +
                             "); the log goes to the terminal only");
    }
}

ClientLog::~ClientLog() {
    engine::Log::set_sink(std::move(previous_));
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// Runs under the log's own lock, one line at a time.
void ClientLog::write(engine::LogLevel level, std::string_view text) {
    if (fd_ >= 0) {
        // Each line of a message carries the time and level, so the file reads a line at a time.
        const std::string prefix = fmt::format("{} {} ", timestamp(), engine::to_string(level));
        std::string lines;
        for (std::string_view left = text;;) {
            const auto end = left.find('\n');
            lines += prefix;
            lines += left.substr(0, end);
            lines += '\n';
            if (end == std::string_view::npos) {
                break;
            }
            left.remove_prefix(end + 1);
        }
        std::string_view rest = lines;
        while (!rest.empty()) {
            const auto written = ::write(fd_, rest.data(), rest.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                break;  // a full disk loses the line, not the run
            }
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    if (level >= terminal_level_) {
        terminal_ << engine::to_string(level) << ' ' << text << '\n' << std::flush;
    }
}

}  // namespace app
