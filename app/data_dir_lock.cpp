/*
 * Creates, opens and locks a directory in the constructor and keeps the descriptor, and with it
 * the lock, until the destructor. state_ starts as Unavailable, so a failing step needs to set
 * only reason_.
 */
#include "data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace app {

DataDirLock::DataDirLock(const std::filesystem::path& data_dir) {
    std::error_code error;
    std::filesystem::create_directories(data_dir, error);
    if (error) {
        reason_ = "cannot be created: " + error.message();
        return;
    }
    // Read access is enough to lock a directory, so one that may not be written is still guarded.
    fd_ = ::open(data_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        reason_ = std::string("cannot be opened: ") + std::strerror(errno);
        return;
    }
    int locked = 0;
    // A signal can interrupt the call, so EINTR is retried; a lock held elsewhere fails at once
    // with EWOULDBLOCK because of LOCK_NB.
    do {
        locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        state_ = State::Held;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
    } else {
        reason_ = std::string("cannot be locked: ") + std::strerror(errno);
    }
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace app
