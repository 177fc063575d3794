// The real program with its standard streams on pipes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "background_client.h"
#include "client_process.h"
#include "data_file_reader.h"
#include "support/temp_dir.h"

namespace {

using test_support::lines_of;
using test_support::run_client;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

using test_support::read_text;

class ClientProgramTest : public ::testing::Test {
  protected:
    std::vector<std::string> with_data_dir(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"--data-dir", data_dir_.path().string()});
        return arguments;
    }
    test_support::ClientRun run(std::vector<std::string> arguments, const std::string& input = "") const {
        return run_client(with_data_dir(std::move(arguments)), input);
    }
    std::filesystem::path data_file() const { return data_dir_ / "data.tevrin"; }
    std::filesystem::path log_file() const { return data_dir_ / "tevrin-client.log"; }

    test_support::TempDir data_dir_;
};

TEST_F(ClientProgramTest, UsageErrorsPrintOneLineAndExit64WithoutTouchingTheData) {
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--bogus"},
             {"--connect"},
             {"--connect", "10.0.0.1", "--connect", "10.0.0.2"},
             {"--session-seconds", "0"},
             {"--script", "/nonexistent/commands.txt"},
             {"leftover"},
             {"--device-name", std::string(70000, 'd')},
         }) {
        const auto result = run(arguments);
        const auto shown = ::testing::PrintToString(arguments).substr(0, 80);
        EXPECT_EQ(result.exit_code, 64) << shown;
        EXPECT_EQ(result.out, "") << shown;
        EXPECT_THAT(lines_of(result.err),
                    ElementsAre(AllOf(StartsWith("tevrin-client: "), HasSubstr("--help"))))
            << shown;
    }
    EXPECT_THAT(data_dir_.names_starting_with(""), IsEmpty());

    // An empty --data-dir given alone, since beside the fixture's it would be refused as given twice; taken
    // as no folder at all it would make the default one under HOME.
    const auto empty = test_support::run_client_in(
        data_dir_.path(), {"HOME=" + (data_dir_ / "home").string()}, {"--data-dir", ""}, "quit\n");
    EXPECT_EQ(empty.exit_code, 64) << empty.err;
    EXPECT_EQ(empty.out, "");
    EXPECT_THAT(lines_of(empty.err),
                ElementsAre(AllOf(StartsWith("tevrin-client: --data-dir: "), HasSubstr("--help"))));
    EXPECT_THAT(data_dir_.names_starting_with(""), IsEmpty());
}

// Without --data-dir the folder comes from XDG_DATA_HOME or HOME, and only from an absolute one: nothing is
// ever made under the folder the client was started in.
TEST_F(ClientProgramTest, TheDefaultDataDirectoryIsNeverUnderTheCurrentFolder) {
    const test_support::TempDir started_in;
    const auto home = data_dir_ / "home";
    struct Case {
        std::vector<std::string> environment;
        int exit_code;
    };
    const Case cases[] = {
        {{"XDG_DATA_HOME=" + (data_dir_ / "xdg").string(), "HOME=" + home.string()}, 0},
        {{"XDG_DATA_HOME=relative", "HOME=" + home.string()}, 0},
        {{"XDG_DATA_HOME=relative"}, 78},
        {{"HOME=relative"}, 78},
        {{}, 78},
    };
    for (const auto& c : cases) {
        const auto shown = ::testing::PrintToString(c.environment);
        std::filesystem::remove_all(home);
        std::filesystem::remove_all(data_dir_ / "xdg");
        const auto result = test_support::run_client_in(started_in.path(), c.environment, {}, "quit\n");
        EXPECT_EQ(result.exit_code, c.exit_code) << shown << result.err;
        EXPECT_THAT(started_in.names_starting_with(""), IsEmpty()) << shown;
        if (c.exit_code == 0) {
            EXPECT_EQ(result.err, "") << shown;
            const auto used = c.environment[0].starts_with("XDG_DATA_HOME=/")
                                  ? data_dir_ / "xdg" / "tevrin-client"
                                  : home / ".local/share/tevrin-client";
            EXPECT_TRUE(std::filesystem::exists(used / "data.tevrin")) << shown;
        } else {
            EXPECT_THAT(
                lines_of(result.err),
                ElementsAre(AllOf(StartsWith("tevrin-client: no data directory"), HasSubstr("--data-dir"))))
                << shown;
            EXPECT_FALSE(std::filesystem::exists(home)) << shown;
        }
    }
}

TEST_F(ClientProgramTest, HelpAndVersionPrintOnStandardOutputAndExit0) {
    const auto help = run_client({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_THAT(help.out, AllOf(HasSubstr("--connect"), HasSubstr("--script"), HasSubstr("--verbose")));
    EXPECT_THAT(help.out, AllOf(HasSubstr("in use by another tevrin-client"), HasSubstr("exits with 75")));

    const auto version = run_client({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_THAT(lines_of(version.out), ElementsAre(StartsWith("tevrin-client ")));
}

TEST_F(ClientProgramTest, EndOfInputQuitsLikeQuitAndLeavesTheDataFileWhole) {
    test_support::write_data_file(data_file(),
                                  R"({"entries":[{"key":7,"value":{"ID":7,"Address":"10.0.0.7","Port":9000,)"
                                  R"("IsBookmarked":true,"Label":"Lab"}}]})");
    for (const char* input : {"", "quit\n", "help"}) {
        const auto result = run({}, input);
        EXPECT_EQ(result.exit_code, 0) << input;
        EXPECT_EQ(result.err, "") << input;

        const auto parts = test_support::read_data_file(data_file());
        ASSERT_TRUE(parts) << read_text(data_file());
        EXPECT_TRUE(parts->settings.is_object());
        const auto& history = parts->history;
        ASSERT_EQ(history.at("entries").size(), 1u) << history;
        const auto& entry = history["entries"][0]["value"];
        EXPECT_EQ(entry.at("Address"), "10.0.0.7");
        EXPECT_EQ(entry.at("Port"), 9000);
        EXPECT_EQ(entry.at("Label"), "Lab");
        EXPECT_EQ(entry.at("IsBookmarked"), true);
        // No temporary file of a save, nothing kept aside as unreadable.
        EXPECT_THAT(data_dir_.names_starting_with("data.tevrin"), ElementsAre("data.tevrin"));
    }
}

TEST_F(ClientProgramTest, ConsoleCommandsFromStandardInput) {
    const auto result = run({}, "help\nfly away\nwait\nwait later\nwait 0.2\nquit\nhelp\n");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    const auto lines = lines_of(result.out);
    EXPECT_THAT(lines, Contains(AllOf(StartsWith("  wait SECONDS"), HasSubstr("seconds"))));
    EXPECT_THAT(lines, Contains("Unknown command \"fly\"; \"help\" lists the commands."));
    EXPECT_THAT(lines, Contains("Usage: wait SECONDS | wait dialog [SECONDS]"));
    EXPECT_THAT(lines, Contains("wait: SECONDS must be a number from 0 to 3600, such as 1.5"));
    // After quit nothing more runs: the last line is the quit itself.
    EXPECT_EQ(lines.back(), "> quit");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "> help"), 1);
}

TEST_F(ClientProgramTest, AScriptFileRunsInPlaceOfStandardInput) {
    const auto script = data_dir_ / "commands.txt";
    std::ofstream(script) << "# the whole road, for now\n\nwait 0.1\nnonsense\nquit\nwait 5\n";
    const auto result = run({"--script", script.string()}, "help\n");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_THAT(lines_of(result.out),
                ElementsAre("> wait 0.1", "> nonsense",
                            "Unknown command \"nonsense\"; \"help\" lists the commands.", "> quit"));
}

// An input without line ends never makes a line: it is answered once, and the client runs on in bounded
// memory until it is stopped.
TEST_F(ClientProgramTest, AScriptWithoutLineEndsIsAnsweredOnceAndHeldInBoundedMemory) {
    const auto result = run_client(with_data_dir({"--script", "/dev/zero"}), "", 3);
    EXPECT_EQ(result.exit_code, -1) << "it should still be running";
    EXPECT_THAT(lines_of(result.out),
                ElementsAre("Line longer than 64 KiB: skipped to its end, nothing done."));
    EXPECT_GT(result.peak_memory_kib, 0);
    EXPECT_LT(result.peak_memory_kib, 400 * 1024) << "a line that grows without bound";
}

TEST_F(ClientProgramTest, TheLogGoesToItsFileAndThePreviousRunsFilesAreKept) {
    ASSERT_EQ(run({}).exit_code, 0);
    const auto first = read_text(log_file());
    EXPECT_THAT(first, HasSubstr("[info] "));
    EXPECT_FALSE(std::filesystem::exists(data_dir_ / "tevrin-client.log.1"));

    ASSERT_EQ(run({}).exit_code, 0);
    EXPECT_EQ(read_text(data_dir_ / "tevrin-client.log.1"), first);
    const auto second = read_text(log_file());
    EXPECT_THAT(second, HasSubstr("[info] "));

    ASSERT_EQ(run({}).exit_code, 0);
    EXPECT_EQ(read_text(data_dir_ / "tevrin-client.log.1"), second);
    EXPECT_EQ(read_text(data_dir_ / "tevrin-client.log.2"), first);
}

// A FIFO in the log's place would block the start for ever, a dangling link would create its target.
TEST_F(ClientProgramTest, ALogFileThatIsAFifoOrALinkIsPassedByWithOneWarning) {
    for (const bool fifo : {true, false}) {
        std::filesystem::remove(log_file());
        const auto target = data_dir_ / "elsewhere";
        if (fifo) {
            ASSERT_EQ(::mkfifo(log_file().c_str(), 0644), 0);
        } else {
            std::filesystem::create_symlink(target, log_file());
        }
        const auto result = run({}, "quit\n");
        EXPECT_EQ(result.exit_code, 0) << (fifo ? "FIFO" : "link");
        EXPECT_THAT(lines_of(result.err), ElementsAre(AllOf(StartsWith("[warning] Cannot write the log file"),
                                                            HasSubstr("information lines nowhere"))))
            << result.err;
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_FALSE(std::filesystem::exists(data_dir_ / "tevrin-client.log.1"));
    }
}

TEST_F(ClientProgramTest, WarningsReachStandardErrorAndInformationOnlyWithVerbose) {
    for (const bool verbose : {false, true}) {
        // Kept aside as unreadable, with a warning.
        test_support::write_data_file(data_file(), "this is no history");
        const auto result = run(verbose ? std::vector<std::string>{"--verbose"} : std::vector<std::string>{});
        EXPECT_EQ(result.exit_code, 0);
        const auto lines = lines_of(result.err);
        EXPECT_THAT(lines, Contains(StartsWith("[warning] "))) << result.err;
        if (verbose) {
            EXPECT_THAT(lines, Contains(StartsWith("[info] "))) << result.err;
        } else {
            EXPECT_THAT(lines, Not(Contains(StartsWith("[info] ")))) << result.err;
        }
        const auto logged = read_text(log_file());
        EXPECT_THAT(logged, HasSubstr("[info] "));
        EXPECT_THAT(logged, HasSubstr("[warning] "));
    }
}

// Two clients on one directory would each save their own history over the other's: the second one
// leaves at once, with one line naming the directory, and changes nothing there.
TEST_F(ClientProgramTest, ASecondClientOnTheSameDataDirectoryExits75ChangingNothing) {
    test_support::write_data_file(data_file(), R"({"entries":[]})");
    std::ofstream(data_dir_ / "prefs.json") << R"({"Owner":"first"})";
    test_support::BackgroundClient first(with_data_dir({}));
    ASSERT_TRUE(first.wait_until_started(data_dir_.path()));
    const auto snapshot = [&] {
        std::map<std::string, std::string> files;
        for (const auto& name : data_dir_.names_starting_with("")) {
            files[name] = name == "tevrin-client.log" ? "" : read_text(data_dir_ / name);
        }
        return files;
    };
    // The first client saves its settings while it starts: compare against the directory once it is still.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto before = snapshot();
    for (auto still = false; !still && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        auto now = snapshot();
        still = now == before;
        before = std::move(now);
    }
    for (const auto& arguments : std::vector<std::vector<std::string>>{{}, {"--connect", "127.0.0.1"}}) {
        const auto second = run(arguments, "quit\n");
        EXPECT_EQ(second.exit_code, 75) << second.err;
        EXPECT_EQ(second.out, "");
        EXPECT_THAT(lines_of(second.err),
                    ElementsAre(AllOf(StartsWith("tevrin-client: "), HasSubstr(data_dir_.path().string()),
                                      HasSubstr("in use"))));
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(first.quit().exit_code, 0) << first.quit().err;
    // Once the first has gone, the directory is free again.
    EXPECT_EQ(run({}, "quit\n").exit_code, 0);
}

// The device name is saved in the settings record: a name the command line takes is one the next start
// loads again, however its characters are escaped there, so no start falls back to the defaults.
TEST_F(ClientProgramTest, ALongDeviceNameTheCommandLineTakesIsLoadedAgainAtTheNextStart) {
    // Each quote and backslash takes two bytes there: 60 KB of the record's 64 KiB.
    const std::string name = std::string(15000, '"') + std::string(15000, '\\') + "Quest";
    const auto first = run({"--device-name", name}, "quit\n");
    ASSERT_EQ(first.exit_code, 0) << first.err;
    test_support::write_data_file(data_file(), R"({"entries":[]})");
    const auto result = run({}, "focus lost\nquit\n");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "") << "no warning that the record did not read";
    EXPECT_THAT(data_dir_.names_starting_with("prefs.json"), ElementsAre("prefs.json"));
    const auto saved = nlohmann::json::parse(read_text(data_dir_ / "prefs.json"));
    EXPECT_EQ(nlohmann::json::parse(saved.at("Settings").get<std::string>()).at("DeviceName"), name);
}

// The settings entry is one JSON object as a whole: what follows a NUL is read too, so it is damaged.
TEST_F(ClientProgramTest, ASettingsEntryWithTextAfterANulIsKeptAsideAndTheDefaultsApply) {
    const auto prefs = data_dir_ / "prefs.json";
    std::ofstream(prefs) << R"({"Settings":"{\"CodecPreference\":2}\u0000junk"})";
    const auto result = run({}, "quit\n");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_THAT(lines_of(result.err), ElementsAre(AllOf(StartsWith("[warning] "), HasSubstr("\"Settings\""))))
        << result.err;
    const auto saved = nlohmann::json::parse(read_text(prefs));
    EXPECT_EQ(nlohmann::json::parse(saved.at("Settings").get<std::string>()).at("CodecPreference"), 0);
    std::vector<std::string> copies;
    for (const auto& name : data_dir_.names_starting_with("prefs.json.Settings.unreadable-")) {
        copies.push_back(read_text(data_dir_ / name));
    }
    EXPECT_THAT(copies, ElementsAre(std::string("{\"CodecPreference\":2}") + '\0' + "junk"));
}

// A stored port no session can use would make every address typed without a port "Invalid IP Address",
// and no time to connect would fail every session: such a member is damaged, like an enumeration's number
// that names no value. The defaults apply, with one warning naming the member, and the text is kept.
TEST_F(ClientProgramTest, AStoredPortOrTimeOutNoSessionCanUseIsKeptAsideAndTheDefaultsApply) {
    const auto prefs = data_dir_ / "prefs.json";
    for (const auto& [stored, member] : std::vector<std::pair<std::string, std::string>>{
             {R"({"DefaultPort":0,"CodecPreference":2})", "DefaultPort"},
             {R"({"DefaultPort":65536})", "DefaultPort"},
             {R"({"ConnectionTimeout":0})", "ConnectionTimeout"}}) {
        SCOPED_TRACE(stored);
        for (const auto& name : data_dir_.names_starting_with("prefs.json")) {
            std::filesystem::remove(data_dir_ / name);
        }
        std::ofstream(prefs) << nlohmann::json{{"Settings", stored}}.dump();
        const auto result = run({}, "tab Settings\nshow\nquit\n");
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_THAT(lines_of(result.err),
                    ElementsAre(AllOf(StartsWith("[warning] "), HasSubstr("\"Settings\""),
                                      HasSubstr("Member '" + member + "' is out of range"))));
        EXPECT_THAT(lines_of(result.out),
                    AllOf(Contains(R"(    field "DefaultPortField" "" placeholder "9999")"),
                          Contains(R"(    field "TimeoutField" "" placeholder "15")")));
        std::vector<std::string> copies;
        for (const auto& name : data_dir_.names_starting_with("prefs.json.Settings.unreadable-")) {
            copies.push_back(read_text(data_dir_ / name));
        }
        EXPECT_THAT(copies, ElementsAre(stored));
    }
}

TEST_F(ClientProgramTest, ConnectToARefusingServerFailsWithExit1) {
    const auto result = run({"--connect", "127.0.0.1:" + std::to_string(test_support::refusing_port())});
    EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
    EXPECT_THAT(result.out, HasSubstr("Unable to connect"));
}

}  // namespace
