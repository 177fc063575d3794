#include "data_dir_lock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr uid_t kNobody = 65534;

// The lock taken in a child process that may not write the directory: the superuser may write anywhere,
// so the child gives that up first. Empty when the child could not be set up so.
std::optional<std::string> reason_without_write_access(const std::filesystem::path& data_dir) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(2);
        }
        const app::DataDirLock lock(data_dir);
        const std::string& reason = lock.reason();
        const bool written =
            ::write(fds[1], reason.data(), reason.size()) == static_cast<ssize_t>(reason.size());
        ::_exit(written && lock.state() == app::DataDirLock::State::Unavailable ? 0 : 1);
    }
    ::close(fds[1]);
    std::string reason;
    char buffer[512];
    for (ssize_t count = 0; (count = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        reason.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 2) {
        return std::nullopt;
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the lock was taken: " << reason;
    return reason;
}

// A directory that may be read but not written, without a lock file from an earlier run: the reason is
// why the file could not be made, not that it is missing.
TEST(DataDirLockTest, AnUnwritableDirectoryWithoutALockFileSaysWhyTheFileCouldNotBeMade) {
    const test_support::TempDir temp;
    const auto data_dir = temp / "read-only";
    std::filesystem::create_directories(data_dir);
    namespace fs = std::filesystem;
    fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(data_dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    const auto reason = reason_without_write_access(data_dir);
    fs::permissions(data_dir, fs::perms::owner_all);
    if (!reason) {
        GTEST_SKIP() << "cannot run a process without write access here";
    }
    EXPECT_THAT(*reason, HasSubstr(std::string(": ") + std::strerror(EACCES)));
    EXPECT_THAT(*reason, Not(HasSubstr(std::strerror(ENOENT))));
    EXPECT_THAT(*reason, HasSubstr(app::kLockFileName));
}

}  // namespace
