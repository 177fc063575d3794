// One client at a time on a data directory: each saves what it holds as the whole of the files, so two
// would overwrite each other's history. The lock is an advisory one on the directory itself, held until
// the program ends (the system lets it go when the process dies, however it dies). It needs no file in
// the directory, so nothing another program plants there or removes from it lets a second client in.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// Exit status when another client holds the data directory (sysexits' "temporary failure").
inline constexpr int kDataDirInUseExitCode = 75;
// Exit status when the data directory cannot be made, opened or locked (sysexits' "cannot create").
inline constexpr int kDataDirUnusableExitCode = 73;

class DataDirLock {
  public:
    enum class State { Held, HeldElsewhere, Unavailable };

    // Creates the directory when it is missing, then tries the lock once, without waiting.
    explicit DataDirLock(const std::filesystem::path& data_dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    State state() const { return state_; }
    // Why the lock could not be taken, when it is Unavailable: "cannot be created: ...", "cannot be
    // opened: ..." or "cannot be locked: ...".
    const std::string& reason() const { return reason_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string reason_;
};

}  // namespace app
