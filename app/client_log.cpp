#include "client_log.h"

#include <chrono>
#include <ostream>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace app {

namespace {

// Keeps the previous run's log as NAME.1; a failure leaves the old file to be overwritten.
void rotate(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::filesystem::rename(file, std::filesystem::path(file.string() + ".1"), error);
    }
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
    rotate(path);
    file_.open(path, std::ios::out | std::ios::trunc);
    previous_ =
        engine::Log::set_sink([this](engine::LogLevel level, std::string_view text) { write(level, text); });
    if (!file_.is_open()) {
        engine::Log::warning("Cannot write the log file " + path.string() +
                             "; the log goes to the terminal only");
    }
}

ClientLog::~ClientLog() {
    engine::Log::set_sink(std::move(previous_));
}

// Runs under the log's own lock, one line at a time.
void ClientLog::write(engine::LogLevel level, std::string_view text) {
    if (file_.is_open()) {
        file_ << timestamp() << ' ' << engine::to_string(level) << ' ' << text << '\n' << std::flush;
    }
    if (level >= terminal_level_) {
        terminal_ << engine::to_string(level) << ' ' << text << '\n' << std::flush;
    }
}

}  // namespace app
