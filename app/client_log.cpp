/*
 * Sends each engine log message to a size-bounded file and, from a chosen level up, to the
 * terminal stream as well. The constructor opens the file and then installs write() as the log's
 * sink; the destructor hands the log back to the sink that was there before. If opening the file
 * or appending to it fails, without_file() words a warning that tells the user where the lines go
 * instead.
 */
#include "client_log.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace app {

namespace {

std::string timestamp() {
    const auto now = std::chrono::system_clock::now();
    // The remainder keeps the part of the current second: 1700000000007 ms leaves 7, printed as
    // ".007".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{:%Y-%m-%d %H:%M:%S}.{:03d}", fmt::gmtime(std::chrono::system_clock::to_time_t(now)),
                       millis);
}

}  // namespace

ClientLog::ClientLog(const std::filesystem::path& data_dir, bool verbose, std::ostream& terminal,
                     std::size_t file_bytes)
    : file_(data_dir / kLogFileName, file_bytes, kKeptLogFiles),
      terminal_level_(verbose ? engine::LogLevel::Info : engine::LogLevel::Warning),
      terminal_(terminal) {
    std::error_code error;
    std::filesystem::create_directories(data_dir, error);
    const auto reason = file_.open();
    previous_ =
        engine::Log::set_sink([this](engine::LogLevel level, std::string_view text) { write(level, text); });
    // Reported only once the sink is installed, so that the warning passes through write() and
    // reaches the terminal, which shows warnings with or without verbose.
    if (reason) {
        engine::Log::warning(without_file(*reason));
    }
}

ClientLog::~ClientLog() {
    // The installed sink holds this object's address, so it has to be replaced before the members
    // go.
    engine::Log::set_sink(std::move(previous_));
}

std::string ClientLog::without_file(const std::string& reason) const {
    return "Cannot write the log file " + file_.path().string() + " (" + reason + "); " +
           (terminal_level_ == engine::LogLevel::Info
                ? "the log goes to standard error only"
                : "warnings and errors go to standard error only, information lines nowhere (--verbose "
                  "shows them there)");
}

// Runs under the log's own lock, one message at a time.
void ClientLog::write(engine::LogLevel level, std::string_view text) {
    if (file_.is_open()) {
        // Each line of a message carries the time and level, so the file reads a line at a time.
        const std::string prefix = fmt::format("{} {} ", timestamp(), engine::to_string(level));
        std::string line;
        // "a\nb" becomes two prefixed lines; a text that ends in a newline adds a last line with
        // the prefix alone, and an empty text still gives one line.
        for (std::string_view left = text;;) {
            const auto end = left.find('\n');
            line = prefix;
            line += left.substr(0, end);
            line += '\n';
            if (const auto reason = file_.append(line)) {
                // Inside the log's lock: said straight to the terminal, as a warning would be.
                terminal_ << engine::to_string(engine::LogLevel::Warning) << ' ' << without_file(*reason)
                          << '\n'
                          << std::flush;
                break;
            }
            if (end == std::string_view::npos) {
                break;
            }
            left.remove_prefix(end + 1);
        }
    }
    if (level >= terminal_level_) {
        terminal_ << engine::to_string(level) << ' ' << text << '\n' << std::flush;
    }
}

}  // namespace app
