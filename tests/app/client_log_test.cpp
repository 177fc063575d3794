#include "client_log.h"

#include <arpa/inet.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <thread>

#include "client_process.h"
#include "support/loopback_server.h"
#include "support/server_offer.h"
#include "support/temp_dir.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

std::vector<std::string> file_lines(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

const std::string kStamp = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} ";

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

// A start keeps the previous run's file as NAME.1 and moves the earlier ones up, as a full file does.
TEST(ClientLog, ThePreviousRunsFilesAreKeptNewestFirstAndTheSinkIsGivenBack) {
    test_support::TempDir dir;
    const auto data_dir = dir / "not yet there";
    const auto kept = [&](int number) {
        return data_dir / (std::string(app::kLogFileName) + "." + std::to_string(number));
    };
    std::ostringstream terminal;
    for (int run = 1; run <= 7; ++run) {
        const app::ClientLog log(data_dir, false, terminal);
        engine::Log::info("run " + std::to_string(run));
    }
    EXPECT_THAT(file_lines(data_dir / app::kLogFileName), ElementsAre(::testing::EndsWith("run 7")));
    for (int number = 1; number <= app::kKeptLogFiles; ++number) {
        EXPECT_THAT(file_lines(kept(number)),
                    ElementsAre(::testing::EndsWith("run " + std::to_string(7 - number))));
    }
    EXPECT_FALSE(std::filesystem::exists(kept(app::kKeptLogFiles + 1)));

    engine::LogCapture capture;
    { const app::ClientLog log(data_dir, false, terminal); }
    engine::Log::info("after the log");
    EXPECT_TRUE(capture.contains("after the log"));
    EXPECT_EQ(terminal.str(), "");
}

// Lines for a small bound: with the time and level, each takes 42 bytes in the file.
std::string numbered(int number) {
    const std::string digits = std::to_string(number);
    return "line " + std::string(5 - digits.size(), '0') + digits;
}
constexpr std::size_t kLineBytes = 42;

// The files, oldest first, and what they hold.
std::vector<std::vector<std::string>> kept_and_current(const std::filesystem::path& data_dir) {
    std::vector<std::vector<std::string>> files;
    for (int number = app::kKeptLogFiles; number >= 1; --number) {
        files.push_back(
            file_lines(data_dir / (std::string(app::kLogFileName) + "." + std::to_string(number))));
    }
    files.push_back(file_lines(data_dir / app::kLogFileName));
    return files;
}

// A full file is kept and a new one begun, so the log holds at most (1 + kept) files of the bound, and
// what they hold is the newest lines, whole and in order.
TEST(ClientLog, AFullFileIsKeptAsideSoTheLogStaysWithinItsBound) {
    test_support::TempDir dir;
    constexpr std::size_t kFileBytes = 10 * kLineBytes + 5;  // ten lines a file
    std::ostringstream terminal;
    {
        const app::ClientLog log(dir.path(), false, terminal, kFileBytes);
        for (int number = 0; number < 1000; ++number) {
            engine::Log::info(numbered(number));
        }
        engine::Log::info("two\nlines");
    }
    EXPECT_EQ(terminal.str(), "");
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_LE(entry.file_size(), kFileBytes) << entry.path();
        total += entry.file_size();
    }
    EXPECT_LE(total, (1 + app::kKeptLogFiles) * kFileBytes);
    std::vector<std::string> texts;
    for (const auto& file : kept_and_current(dir.path())) {
        for (const auto& line : file) {
            ASSERT_THAT(line, MatchesRegex(kStamp + "\\[info\\] .*"));
            texts.push_back(line.substr(line.find("] ") + 2));
        }
    }
    std::vector<std::string> newest;
    for (int number = 1000 - 10 * app::kKeptLogFiles; number < 1000; ++number) {
        newest.push_back(numbered(number));
    }
    newest.insert(newest.end(), {"two", "lines"});
    EXPECT_EQ(texts, newest);
}

// Only a line longer than a whole file is cut, across files that each keep to the bound.
TEST(ClientLog, ALineLongerThanAFileIsCutAcrossFiles) {
    test_support::TempDir dir;
    constexpr std::size_t kFileBytes = 100;
    const std::string long_text(250, 'x');
    std::ostringstream terminal;
    {
        const app::ClientLog log(dir.path(), false, terminal, kFileBytes);
        engine::Log::info("before");
        engine::Log::info(long_text);
        engine::Log::info("after");
    }
    // The pieces, oldest first, give the lines back whole.
    std::string joined;
    for (int number = app::kKeptLogFiles; number >= 0; --number) {
        const auto name = std::string(app::kLogFileName) + (number > 0 ? "." + std::to_string(number) : "");
        std::ifstream file(dir / name);
        joined.append(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_THAT(joined, MatchesRegex(kStamp + "\\[info\\] before\n" + kStamp + "\\[info\\] x{250}\n" +
                                     kStamp + "\\[info\\] after\n"));
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_LE(entry.file_size(), kFileBytes) << entry.path();
    }
}

// Another program may plant links at the kept files' names, or at the log's own while it is written:
// the rotation moves or replaces the links and never writes through one.
TEST(ClientLog, LinksPlantedAtTheFilesNamesAreNeverFollowed) {
    test_support::TempDir dir;
    test_support::TempDir elsewhere;
    const auto victim = elsewhere / "victim";
    { std::ofstream(victim) << "someone else's\n"; }
    const auto log = dir / app::kLogFileName;
    for (int number = 1; number <= app::kKeptLogFiles + 1; ++number) {
        std::filesystem::create_symlink(victim, log.string() + "." + std::to_string(number));
    }
    constexpr std::size_t kFileBytes = 10 * kLineBytes;
    std::ostringstream terminal;
    {
        const app::ClientLog client_log(dir.path(), false, terminal, kFileBytes);
        for (int number = 0; number < 25; ++number) {
            engine::Log::info(numbered(number));
        }
        // The file being written is replaced by a link: it is no file of the client's own to keep, so the
        // next rotation gives the file up.
        std::filesystem::remove(log);
        std::filesystem::create_symlink(victim, log);
        for (int number = 25; number < 200; ++number) {
            engine::Log::info(numbered(number));
        }
        EXPECT_FALSE(client_log.writes_file());
    }
    EXPECT_THAT(file_lines(victim), ElementsAre("someone else's"));
    EXPECT_THAT(terminal.str(), MatchesRegex("\\[warning\\] Cannot write the log file " + log.string() +
                                             " \\(it is not a regular file\\); warnings and errors go to "
                                             "standard error only, information lines nowhere \\(--verbose "
                                             "shows them there\\)\n"));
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
        EXPECT_THAT(
            terminal.str(),
            ::testing::MatchesRegex("\\[warning\\] Cannot write the log file [^\n]*; warnings and errors go "
                                    "to standard error only, information lines nowhere \\(--verbose "
                                    "shows them there\\)\n\\[error\\] save failed\n"));
        EXPECT_EQ(std::filesystem::symlink_status(log(dir.path())).type(), before);
        EXPECT_THAT(file_lines(dir / "elsewhere" / "file"), ElementsAre("someone else's"));
        EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere" / "target"));
        if (before == std::filesystem::file_type::regular) {
            EXPECT_THAT(file_lines(log(dir.path())), ElementsAre("the previous run"));
        }
    }
}

std::string frame(std::string_view payload) {
    const std::uint32_t length = htonl(static_cast<std::uint32_t>(payload.size()));
    std::string bytes(reinterpret_cast<const char*>(&length), sizeof length);
    bytes += payload;
    return bytes;
}

// A hostile server floods the smallest candidate frames, each of which the client logs in three
// information lines, far past what the log files may hold; then it offers a session. The log keeps to its
// bound, and the session runs and ends as it would have without the flood.
TEST(ClientLogFlood, AServerFloodingTinyFramesLeavesTheLogWithinItsBound) {
    test_support::TempDir data_dir;
    // The offer comes after the flood: the client waits for it as long as it takes to read the flood.
    { std::ofstream(data_dir / "prefs.json") << R"({"Settings":"{\"ConnectionTimeout\":120}"})"; }
    constexpr int kFrames = 300'000;  // about 50 MB of log lines
    test_support::LoopbackServer server;
    bool flooded = false;
    std::thread rendering_server([&] {
        const auto connection = server.accept(std::chrono::seconds(30));
        if (!connection || connection->read_frame() != "<Tevrin>Connected</Tevrin>") {
            return;
        }
        std::string batch;
        for (int i = 0; i < 1000; ++i) {
            batch += frame(R"(<IceCandidate mline-index="0"/>)");
        }
        flooded = true;
        for (int sent = 0; flooded && sent < kFrames; sent += 1000) {
            flooded = connection->write(batch, std::chrono::seconds(30));
        }
        if (flooded &&
            connection->write_frame(std::string("<Sdp>") + test_support::kServerOffer + "</Sdp>")) {
            connection->wait_for_close(std::chrono::seconds(60));
        }
    });
    const auto result =
        test_support::run_client({"--data-dir", data_dir.path().string(), "--session-seconds", "0.2",
                                  "--connect", "127.0.0.1:" + std::to_string(server.port())},
                                 "", 120);
    rendering_server.join();
    EXPECT_TRUE(flooded);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_THAT(test_support::lines_of(result.out),
                ElementsAre("Disconnected", "You have been disconnected"));

    std::uintmax_t total = 0;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data_dir.path())) {
        const auto name = entry.path().filename().string();
        if (name.starts_with(app::kLogFileName)) {
            names.push_back(name);
            EXPECT_LE(entry.file_size(), app::kLogFileBytes) << name;
            total += entry.file_size();
        }
    }
    EXPECT_LE(total, (1 + app::kKeptLogFiles) * app::kLogFileBytes);
    EXPECT_EQ(names.size(), 1u + app::kKeptLogFiles);
    // More was logged than the files hold: the oldest kept file is all flood, the start's saves given up.
    const auto oldest =
        file_lines(data_dir / (std::string(app::kLogFileName) + "." + std::to_string(app::kKeptLogFiles)));
    EXPECT_THAT(oldest, Contains(HasSubstr("parsing xml node <IceCandidate>")));
    EXPECT_THAT(oldest, Not(Contains(HasSubstr("Saving Settings"))));
    EXPECT_THAT(file_lines(data_dir / app::kLogFileName), Contains(HasSubstr("Disconnected")));
}

}  // namespace
