// Where the engine log goes while the client runs: every line into a file in the data directory (the
// previous run's file kept beside it), warnings and errors also on standard error, and information lines
// there too when asked for.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string_view>

#include "platform/engine/log.h"

namespace app {

inline constexpr const char* kLogFileName = "tevrin-client.log";

class ClientLog {
  public:
    // terminal: where the shown lines go (standard error in the program).
    ClientLog(const std::filesystem::path& data_dir, bool verbose, std::ostream& terminal);
    ~ClientLog();
    ClientLog(const ClientLog&) = delete;
    ClientLog& operator=(const ClientLog&) = delete;

    bool writes_file() const { return fd_ >= 0; }

  private:
    void write(engine::LogLevel level, std::string_view text);

    int fd_ = -1;
    engine::LogLevel terminal_level_;
    std::ostream& terminal_;
    engine::Log::Sink previous_;
};

}  // namespace app
