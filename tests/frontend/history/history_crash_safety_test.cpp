#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/history/history_scene_fixture.h"
#include "support/temp_dir.h"

namespace {

#ifdef TEVRIN_HISTORY_SAVE_HELPER
constexpr const char* kHelper = TEVRIN_HISTORY_SAVE_HELPER;
#else
constexpr const char* kHelper = "";
#endif

// The wait status of a shell command. A sanitized helper must not look for leaks under a tracer.
int run(const std::string& command) {
    return std::system(("ASAN_OPTIONS=detect_leaks=0 " + command).c_str());
}

bool completed(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string helper_command(const std::filesystem::path& dataDir) {
    return std::string(kHelper) + " '" + dataDir.string() + "' >/dev/null 2>&1";
}

// One system call of the data file's save: its name and which call of that name it is in a whole run.
struct SaveCall {
    std::string syscall;
    int n;
};

// Runs the helper to its end under strace and picks out the calls of its save of the data file: from
// creating the temporary file to closing the folder after the rename. Empty when the run failed.
std::vector<SaveCall> save_calls(const std::filesystem::path& dataDir, const std::filesystem::path& trace) {
    std::vector<SaveCall> calls;
    if (!completed(run("strace -f -qq -o '" + trace.string() + "' -e trace=openat,write,fsync,close,rename " +
                       helper_command(dataDir)))) {
        return calls;
    }
    const std::string temporary = engine::temporary_prefix(dataDir / tevrin::IOUtilities::kDefaultFileName);
    std::map<std::string, int> counts;
    bool inSave = false;
    bool renamed = false;
    bool flushedFolder = false;
    std::istringstream lines(*engine::read_file(trace));
    for (std::string line; std::getline(lines, line);) {
        std::string syscall;
        for (const char* name : {"openat", "write", "fsync", "close", "rename"}) {
            if (line.find(std::string(" ") + name + "(") != std::string::npos) {
                syscall = name;
            }
        }
        if (syscall.empty()) {
            continue;
        }
        const int n = ++counts[syscall];
        inSave = inSave || (syscall == "openat" && line.find(temporary) != std::string::npos);
        if (!inSave) {
            continue;
        }
        calls.push_back({syscall, n});
        renamed = renamed || syscall == "rename";
        flushedFolder = flushedFolder || (renamed && syscall == "fsync");
        if (flushedFolder && syscall == "close") {
            break;
        }
    }
    return calls;
}

// Kills the helper at the n-th call of `syscall`; true when the helper ran to its end instead.
bool run_killed_at(const std::filesystem::path& dataDir, const SaveCall& call) {
    return completed(run("strace -f -qq -o /dev/null -e inject=" + call.syscall +
                         ":signal=SIGKILL:when=" + std::to_string(call.n) + " " + helper_command(dataDir)));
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
        // The new file, as the helper writes it when nothing stops it, and the calls of that save.
        calls = save_calls(data_dir(), traceDir / "trace");
        ASSERT_FALSE(calls.empty()) << "the helper did not save under strace";
        newText = *file_text();
        ASSERT_NE(newText, oldText);
    }

    void restore_old_file() {
        std::filesystem::remove(data_file());
        engine::remove_stale_temporaries(data_file());
        engine::write_file_atomically(data_file(), oldText);
    }

    test_support::TempDir traceDir;
    std::vector<SaveCall> calls;
    std::string oldText;
    std::string newText;
};

TEST_F(HistoryCrashSafetyTest, AKillAtAnyCallOfASaveLeavesTheOldOrTheNewFileWhole) {
    int renames = 0;
    int strays = 0;
    for (const auto& call : calls) {
        renames += call.syscall == "rename" ? 1 : 0;
        restore_old_file();
        const std::string at = call.syscall + " #" + std::to_string(call.n);
        EXPECT_FALSE(run_killed_at(data_dir(), call)) << at;
        const auto text = file_text();
        ASSERT_TRUE(text) << at;
        ASSERT_TRUE(*text == oldText || *text == newText) << at;
        // Killed before the rename: the old file; after it: the new one.
        EXPECT_EQ(*text == newText, renames > 0 && call.syscall != "rename") << at;
        if (!data_dir_files().empty() && data_dir_files().size() > 1) {
            ++strays;
        }
        // The next start removes what the killed save left behind and loads a whole history.
        restart();
        EXPECT_EQ(data_dir_files(), std::vector<std::string>{"data.tevrin"}) << at;
        EXPECT_EQ(store->servers().size(), *text == newText ? 3u : 2u) << at;
    }
    EXPECT_EQ(renames, 1);
    EXPECT_GT(strays, 0);  // kills between creating the temporary file and the rename left it behind
}

}  // namespace
