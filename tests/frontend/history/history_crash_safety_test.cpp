#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/history/history_scene.h"

namespace {

#ifdef TEVRIN_HISTORY_SAVE_HELPER
constexpr const char* kHelper = TEVRIN_HISTORY_SAVE_HELPER;
#else
constexpr const char* kHelper = "";
#endif

// The wait status of a shell command.
int run(const std::string& command) {
    return std::system(command.c_str());
}

bool completed(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Kills the helper at the n-th call of `syscall` (counted over its whole run, so every call of the
// save is reached as n grows); true when the helper ran to its end instead.
bool run_killed_at(const std::filesystem::path& dataDir, const std::string& syscall, int n) {
    const std::string command = "strace -f -qq -o /dev/null -e inject=" + syscall +
                                ":signal=SIGKILL:when=" + std::to_string(n) + " " + kHelper + " '" +
                                dataDir.string() + "' >/dev/null 2>&1";
    return completed(run(command));
}

class HistoryCrashSafetyTest : public test_support::HistorySceneFixture {
  protected:
    void SetUp() override {
        if (std::string(kHelper).empty() || !std::filesystem::exists(kHelper)) {
            GTEST_SKIP() << "the save helper is not built";
        }
        if (!completed(run("strace -qq -o /dev/null true >/dev/null 2>&1"))) {
            GTEST_SKIP() << "strace cannot trace here";
        }
        // The old file: two entries of an earlier run.
        build_scene();
        store->AddEntry(test_support::saved_entry(1, "10.0.0.1", 9000, 20240101090000000ull, ""));
        store->AddEntry(test_support::saved_entry(2, "10.0.0.2", 9000, 0, "Bookmark"));
        oldText = *file_text();
        // The new file, as the helper writes it when nothing stops it.
        ASSERT_TRUE(completed(run(std::string(kHelper) + " '" + data_dir().string() + "'")));
        newText = *file_text();
        ASSERT_NE(newText, oldText);
    }

    void restore_old_file() {
        for (const auto& entry : std::filesystem::directory_iterator(data_dir())) {
            std::filesystem::remove_all(entry.path());
        }
        engine::write_file_atomically(data_file(), oldText);
    }

    std::string oldText;
    std::string newText;
};

TEST_F(HistoryCrashSafetyTest, AKillAtAnyCallOfASaveLeavesTheOldOrTheNewFileWhole) {
    int kills = 0;
    int strays = 0;
    for (const std::string syscall : {"openat", "write", "fsync", "close", "rename"}) {
        bool done = false;
        for (int n = 1; !done && n <= 400; ++n) {
            restore_old_file();
            done = run_killed_at(data_dir(), syscall, n);
            const auto text = file_text();
            ASSERT_TRUE(text) << syscall << " #" << n;
            ASSERT_TRUE(*text == oldText || *text == newText) << syscall << " #" << n;
            if (done) {
                EXPECT_EQ(*text, newText) << syscall;
                break;
            }
            ++kills;
            if (files_in_data_dir().size() > 1) {
                ++strays;
            }
            // The next start removes what the killed save left behind and loads a whole history.
            restart();
            EXPECT_EQ(files_in_data_dir(), std::vector<std::string>{"data.tevrin"}) << syscall << " #" << n;
            EXPECT_EQ(store->servers().size(), *text == newText ? 3u : 2u) << syscall << " #" << n;
        }
        EXPECT_TRUE(done) << syscall << " was still being called after 400 kills";
    }
    EXPECT_GT(kills, 0);
    EXPECT_GT(strays, 0);  // some kills fell between creating the temporary file and the rename
}

}  // namespace
