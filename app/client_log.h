// Where the engine log goes while the client runs: every line into a file in the data directory, warnings
// and errors also on standard error, and information lines there too when asked for. The file is bounded:
// at kLogFileBytes it is kept aside and a new one begun, as is the previous run's at start, and at most
// kKeptLogFiles are kept beside it (see RotatingLogFile).
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/engine/log.h"
#include "rotating_log_file.h"

namespace app {

inline constexpr const char* kLogFileName = "tevrin-client.log";
inline constexpr std::size_t kLogFileBytes = std::size_t{4} << 20;
inline constexpr int kKeptLogFiles = 4;

class ClientLog {
  public:
    // terminal: where the shown lines go (standard error in the program). file_bytes: the bound of one
    // file, smaller in tests.
    ClientLog(const std::filesystem::path& data_dir, bool verbose, std::ostream& terminal,
              std::size_t file_bytes = kLogFileBytes);
    ~ClientLog();
    ClientLog(const ClientLog&) = delete;
    ClientLog& operator=(const ClientLog&) = delete;

    bool writes_file() const { return file_.is_open(); }

  private:
    void write(engine::LogLevel level, std::string_view text);
    // Says where the lines go now that there is no file.
    std::string without_file(const std::string& reason) const;

    RotatingLogFile file_;
    engine::LogLevel terminal_level_;
    std::ostream& terminal_;
    engine::Log::Sink previous_;
};

}  // namespace app
