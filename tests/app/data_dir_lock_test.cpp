#include "data_dir_lock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "background_client.h"
#include "client_process.h"
#include "support/temp_dir.h"

namespace {

using test_support::lines_of;
using test_support::run_client;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

TEST(DataDirLockTest, OneHolderAtATimeAndTheDirectoryIsFreeOnceItsHolderHasGone) {
    const test_support::TempDir temp;
    const auto data_dir = temp / "not yet there";
    {
        const app::DataDirLock first(data_dir);
        EXPECT_EQ(first.state(), app::DataDirLock::State::Held) << first.reason();
        EXPECT_TRUE(fs::is_directory(data_dir));
        // Locks of one process exclude each other as those of two processes do.
        const app::DataDirLock second(data_dir);
        EXPECT_EQ(second.state(), app::DataDirLock::State::HeldElsewhere);
    }
    const app::DataDirLock again(data_dir);
    EXPECT_EQ(again.state(), app::DataDirLock::State::Held);
    // The lock is the directory's own: nothing is made inside it.
    EXPECT_TRUE(fs::is_empty(data_dir));
}

// The state of the lock taken in a child process that gave up the superuser's right to write anywhere;
// none when the child could not be set up so.
std::optional<app::DataDirLock::State> state_as_nobody(const fs::path& data_dir) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(9);
        }
        const app::DataDirLock lock(data_dir);
        ::_exit(static_cast<int>(lock.state()));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 9) {
        return std::nullopt;
    }
    return static_cast<app::DataDirLock::State>(WEXITSTATUS(status));
}

// A directory that may be read but not written is still locked: the lock needs no file in it. One that
// may not even be read cannot be locked.
TEST(DataDirLockTest, ADirectoryThatMayBeReadIsLockedAndOneThatMayNotIsUnavailable) {
    const auto read_and_enter = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    for (const auto& [mode, expected] : {std::pair{read_and_enter, app::DataDirLock::State::Held},
                                         std::pair{fs::perms::none, app::DataDirLock::State::Unavailable}}) {
        const test_support::TempDir temp;
        const auto data_dir = temp / "data";
        fs::create_directories(data_dir);
        fs::permissions(temp.path(), read_and_enter | fs::perms::owner_write);
        fs::permissions(data_dir, mode);
        const auto state = state_as_nobody(data_dir);
        fs::permissions(data_dir, fs::perms::owner_all);
        if (!state) {
            GTEST_SKIP() << "cannot run a process without write access here";
        }
        EXPECT_EQ(*state, expected) << static_cast<int>(mode);
    }
}

TEST(DataDirLockTest, ADirectoryThatCannotBeMadeOrOpenedIsUnavailableAndSaysWhy) {
    struct Case {
        std::string name;
        std::function<fs::path(const fs::path& temp)> arrange;  // gives the data directory
        std::string reason;
    };
    const Case cases[] = {
        {"a regular file in its place",
         [](const fs::path& temp) {
             std::ofstream(temp / "file") << "x";
             return temp / "file";
         },
         "cannot be created: Not a directory"},
        {"a regular file in the way of its parent",
         [](const fs::path& temp) {
             std::ofstream(temp / "file") << "x";
             return temp / "file" / "data";
         },
         "cannot be created"},
        {"a dangling link in its place",
         [](const fs::path& temp) {
             fs::create_symlink(temp / "gone", temp / "link");
             return temp / "link";
         },
         "cannot be created"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test_support::TempDir temp;
        const auto data_dir = c.arrange(temp.path());
        const app::DataDirLock lock(data_dir);
        EXPECT_EQ(lock.state(), app::DataDirLock::State::Unavailable);
        EXPECT_THAT(lock.reason(), HasSubstr(c.reason));
        EXPECT_FALSE(fs::exists(temp / "gone"));
    }
}

// What another program may do inside the data directory while a client runs lets no second client in:
// the lock holds on the directory itself, whatever is planted at or removed from a name inside it.
TEST(DataDirLockTest, NothingPlantedOrRemovedInsideTheDirectoryLetsASecondClientIn) {
    const test_support::TempDir outside;
    const auto planted_target = outside / "x";
    struct Case {
        std::string name;
        std::function<void(const fs::path& data_dir)> before_first;
        std::function<void(const fs::path& data_dir)> while_first_runs;
    };
    const auto nothing = [](const fs::path&) {};
    const auto link_at = [&](const fs::path& data_dir) {
        fs::create_symlink(planted_target, data_dir / "tevrin-client.lock");
    };
    const auto remove_every_file = [](const fs::path& data_dir) {
        for (const auto& entry : fs::directory_iterator(data_dir)) {
            if (entry.path().filename() != "tevrin-client.log") {
                fs::remove(entry.path());
            }
        }
    };
    const Case cases[] = {
        {"a link at the old lock file's name", link_at, nothing},
        {"a dangling link at the old lock file's name",
         [](const fs::path& data_dir) {
             fs::create_symlink("/nonexistent/x", data_dir / "tevrin-client.lock");
         },
         nothing},
        {"the old lock file removed",
         [](const fs::path& data_dir) { std::ofstream(data_dir / "tevrin-client.lock") << ""; },
         remove_every_file},
        {"every file but the log removed", nothing, remove_every_file},
        {"a link planted while the first runs", nothing, link_at},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test_support::TempDir data_dir;
        c.before_first(data_dir.path());
        test_support::BackgroundClient first({"--data-dir", data_dir.path().string()});
        ASSERT_TRUE(first.wait_until_started(data_dir.path()));
        c.while_first_runs(data_dir.path());

        const auto second = run_client({"--data-dir", data_dir.path().string()}, "quit\n");
        EXPECT_EQ(second.exit_code, app::kDataDirInUseExitCode) << second.err;
        EXPECT_THAT(lines_of(second.err),
                    ElementsAre(AllOf(StartsWith("tevrin-client: "), HasSubstr("in use"))));
        const auto& ended = first.quit();
        EXPECT_EQ(ended.exit_code, 0) << ended.err;
        EXPECT_FALSE(fs::exists(planted_target));
    }
}

// A data directory that cannot be locked is not used unguarded: one line says why, and the client ends
// before it reads or writes anything there.
TEST(DataDirLockTest, TheClientDoesNotRunOnADataDirectoryItCannotLock) {
    const test_support::TempDir temp;
    const auto file = temp / "file";
    std::ofstream(file) << "someone's text";
    for (const auto& data_dir : {file, file / "data"}) {
        SCOPED_TRACE(data_dir.string());
        const auto result = run_client({"--data-dir", data_dir.string()}, "quit\n");
        EXPECT_EQ(result.exit_code, app::kDataDirUnusableExitCode) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_THAT(lines_of(result.err),
                    ElementsAre(AllOf(StartsWith("tevrin-client: the data directory " + data_dir.string()),
                                      HasSubstr("cannot be"))));
    }
    EXPECT_THAT(temp.names_starting_with(""), ElementsAre("file"));
    std::ifstream kept(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone's text");
}

}  // namespace
