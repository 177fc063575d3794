#include "client_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "support/temp_dir.h"

namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

std::vector<std::string> file_lines(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

void write_one_of_each() {
    engine::Log::info("settings saved");
    engine::Log::warning("history unreadable");
    engine::Log::error("save failed");
}

TEST(ClientLog, TheFileTakesEveryLineAndTheTerminalWarningsAndUp) {
    struct Case {
        bool verbose;
        std::string terminal;
    };
    for (const auto& c :
         {Case{false, "[warning] history unreadable\n[error] save failed\n"},
          Case{true, "[info] settings saved\n[warning] history unreadable\n[error] save failed\n"}}) {
        test_support::TempDir dir;
        std::ostringstream terminal;
        {
            const app::ClientLog log(dir.path(), c.verbose, terminal);
            EXPECT_TRUE(log.writes_file());
            write_one_of_each();
        }
        EXPECT_EQ(terminal.str(), c.terminal) << "verbose " << c.verbose;
        const auto lines = file_lines(dir / app::kLogFileName);
        ASSERT_EQ(lines.size(), 3u);
        const std::string stamp = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} ";
        EXPECT_THAT(lines[0], MatchesRegex(stamp + "\\[info\\] settings saved"));
        EXPECT_THAT(lines[1], MatchesRegex(stamp + "\\[warning\\] history unreadable"));
        EXPECT_THAT(lines[2], MatchesRegex(stamp + "\\[error\\] save failed"));
    }
}

// A message of several lines (a saved record after its heading) gives every line its time and level.
TEST(ClientLog, EachLineOfAMessageCarriesTheTimeAndLevel) {
    test_support::TempDir dir;
    std::ostringstream terminal;
    {
        const app::ClientLog log(dir.path(), false, terminal);
        engine::Log::info("Saved!\n{\"DefaultPort\":9999}");
    }
    const std::string stamp = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} \\[info\\] ";
    EXPECT_THAT(
        file_lines(dir / app::kLogFileName),
        ElementsAre(MatchesRegex(stamp + "Saved!"), MatchesRegex(stamp + "\\{\"DefaultPort\":9999\\}")));
}

TEST(ClientLog, ThePreviousRunsFileIsKeptOnceAndTheSinkIsGivenBack) {
    test_support::TempDir dir;
    const auto data_dir = dir / "not yet there";
    std::ostringstream terminal;
    for (const char* run : {"first run", "second run", "third run"}) {
        const app::ClientLog log(data_dir, false, terminal);
        engine::Log::info(run);
    }
    EXPECT_THAT(file_lines(data_dir / app::kLogFileName), ElementsAre(::testing::EndsWith("third run")));
    EXPECT_THAT(file_lines(data_dir / (std::string(app::kLogFileName) + ".1")),
                ElementsAre(::testing::EndsWith("second run")));
    EXPECT_FALSE(std::filesystem::exists(data_dir / (std::string(app::kLogFileName) + ".2")));

    engine::LogCapture capture;
    { const app::ClientLog log(data_dir, false, terminal); }
    engine::Log::info("after the log");
    EXPECT_TRUE(capture.contains("after the log"));
    EXPECT_EQ(terminal.str(), "");
}

TEST(ClientLog, AFolderThatCannotHoldTheFileLeavesTheTerminalOnly) {
    test_support::TempDir dir;
    { std::ofstream(dir / "plain file") << "x"; }
    std::ostringstream terminal;
    {
        const app::ClientLog log(dir / "plain file", false, terminal);
        EXPECT_FALSE(log.writes_file());
        engine::Log::warning("still shown");
    }
    EXPECT_THAT(file_lines(dir / "plain file"), ElementsAre("x"));
    EXPECT_THAT(terminal.str(), ::testing::HasSubstr("[warning] still shown\n"));
    EXPECT_THAT(terminal.str(), ::testing::StartsWith("[warning] Cannot write the log file"));
}

// A log file that is not a regular file of the client's own, or a previous run's file that cannot be kept,
// leaves the run without the file: one warning, and nothing outside is created, truncated or written.
TEST(ClientLog, ALogThatIsNoPlainFileOfItsOwnIsNeitherFollowedNorWritten) {
    struct Case {
        std::string name;
        std::function<void(const std::filesystem::path& dir)> arrange;
    };
    const auto log = [](const std::filesystem::path& dir) { return dir / app::kLogFileName; };
    const auto kept = [](const std::filesystem::path& dir) {
        return dir / (std::string(app::kLogFileName) + ".1");
    };
    const auto block_rotation = [&](const std::filesystem::path& dir) {
        std::filesystem::create_directories(kept(dir) / "inside");
    };
    const Case cases[] = {
        {"a dangling link",
         [&](const auto& dir) { std::filesystem::create_symlink(dir / "elsewhere" / "target", log(dir)); }},
        {"a link to a file",
         [&](const auto& dir) { std::filesystem::create_symlink(dir / "elsewhere" / "file", log(dir)); }},
        {"a link to a file, the rotation blocked",
         [&](const auto& dir) {
             block_rotation(dir);
             std::filesystem::create_symlink(dir / "elsewhere" / "file", log(dir));
         }},
        {"a FIFO", [&](const auto& dir) { ASSERT_EQ(::mkfifo(log(dir).c_str(), 0644), 0); }},
        {"a folder", [&](const auto& dir) { std::filesystem::create_directories(log(dir) / "inside"); }},
        {"the rotation blocked",
         [&](const auto& dir) {
             block_rotation(dir);
             std::ofstream(log(dir)) << "the previous run\n";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempDir dir;
        std::filesystem::create_directories(dir / "elsewhere");
        std::ofstream(dir / "elsewhere" / "file") << "someone else's\n";
        c.arrange(dir.path());
        const auto before = std::filesystem::symlink_status(log(dir.path())).type();
        std::ostringstream terminal;
        {
            const app::ClientLog client_log(dir.path(), false, terminal);
            EXPECT_FALSE(client_log.writes_file());
            engine::Log::error("save failed");
        }
        EXPECT_THAT(terminal.str(), ::testing::MatchesRegex(
                                        "\\[warning\\] Cannot write the log file [^\n]*; the log goes to the "
                                        "terminal only\n\\[error\\] save failed\n"));
        EXPECT_EQ(std::filesystem::symlink_status(log(dir.path())).type(), before);
        EXPECT_THAT(file_lines(dir / "elsewhere" / "file"), ElementsAre("someone else's"));
        EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere" / "target"));
        if (before == std::filesystem::file_type::regular) {
            EXPECT_THAT(file_lines(log(dir.path())), ElementsAre("the previous run"));
        }
    }
}

}  // namespace
