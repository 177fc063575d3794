// The main road from the menu with the real program, the real sample server on loopback and the data
// directory read back afterwards: --connect types the text, presses Connect and exits by the dialog.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "client_process.h"
#include "data_file_reader.h"
#include "sample_server_process.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace {

using test_support::lines_of;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Title and text of the dialog, one string per printed line. Tests compare them with the whole of
// standard output, so one extra line printed by the client fails the test too.
const std::vector<std::string> kDisconnected{"Disconnected", "You have been disconnected"};
const std::vector<std::string> kUnableToConnect{
    "Unable to connect",
    "Corvantis Tevrin Client was unable to connect to the application. Refer to instructions"};
const std::vector<std::string> kInvalidAddress{"Invalid IP Address",
                                               "Please enter a valid IP address to connect!"};

// Runs the real program against a data directory of its own and reads the files back once it has
// exited. GoogleTest builds a new fixture for each test, so nothing carries over between tests,
// while several runs inside one test share the directory and act as restarts.
class ScriptedConnectTest : public ::testing::Test {
  protected:
    // A refusing server fails the session once the connection time-out has passed: keep it short.
    ScriptedConnectTest() {
        // The settings are a JSON text stored as a string inside the outer JSON, hence the escaped
        // quotes. The temporary stream is closed at the end of this statement, so the file is
        // complete before a client starts.
        std::ofstream(data_dir_ / "prefs.json") << R"({"Settings":"{\"ConnectionTimeout\":2}"})";
    }

    // Goes through --connect with a one second session, so a successful run ends by itself.
    // Arguments in `more` go after the fixed ones, and the address text stays one element even
    // when it is blank or holds spaces.
    test_support::ClientRun connect(const std::string& text, std::vector<std::string> more = {}) const {
        std::vector<std::string> arguments{
            "--data-dir", data_dir_.path().string(), "--session-seconds", "1", "--connect", text};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return test_support::run_client(arguments);
    }
    // Starts the client without --connect, so the commands in `input` drive it, and the end of
    // that text is the end of its input.
    test_support::ClientRun console(const std::string& input) const {
        return test_support::run_client({"--data-dir", data_dir_.path().string()}, input);
    }
    // An unreadable file is reported with its text, then empty parts are returned. The check does
    // not stop the test, so a later at() on the missing members throws, which GoogleTest reports
    // as a second failure.
    test_support::DataFileParts data() const {
        auto parts = test_support::read_data_file(data_dir_ / "data.tevrin");
        EXPECT_TRUE(parts) << test_support::read_text(data_dir_ / "data.tevrin");
        return parts.value_or(test_support::DataFileParts{});
    }
    // The history's entries as "address:port", with " tracked" when the history list shows it.
    std::vector<std::string> servers() const {
        std::vector<std::string> out;
        // The history needs a variable of its own: at("entries") returns a reference into it, and
        // looping straight over data().history.at("entries") would read from a temporary that is
        // already destroyed.
        const auto history = data().history;
        for (const auto& item : history.at("entries")) {
            const auto& entry = item.at("value");
            out.push_back(entry.at("Address").get<std::string>() + ":" +
                          std::to_string(entry.at("Port").get<int>()) +
                          (entry.at("IsTrackedInHistory").get<bool>() ? " tracked" : ""));
        }
        return out;
    }

    test_support::TempDir data_dir_;
};

TEST_F(ScriptedConnectTest, ASessionWithTheSampleServerEndsDisconnectedAndIsRecorded) {
    test_support::SampleServerProcess server;
    const auto result = connect(server.address(), {"--device-name", "road-headset"});
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_EQ(lines_of(result.out), kDisconnected);
    // An empty optional, meaning no exit code was obtained, differs from 0 as well, so this fails
    // both for a server that did not finish and for one that finished with an error.
    EXPECT_EQ(server.finish(), std::optional<int>(0)) << "the client answered the offer:\n"
                                                      << server.output();

    EXPECT_EQ(servers(), std::vector<std::string>{server.address() + " tracked"});
    const auto saved = data();
    EXPECT_EQ(saved.settings.at("LastConnectedIP"), server.address());
    EXPECT_EQ(saved.settings.at("DeviceName"), "road-headset");
    const auto& entry = saved.history["entries"][0];
    // The ID is stored twice, as the key of the entry and inside its value, and the two have to
    // agree.
    EXPECT_EQ(entry.at("key"), entry.at("value").at("ID"));
    // The stamp depends on when the test runs, so a lower bound is checked instead of a value.
    EXPECT_GT(entry["value"].at("LastConnection").get<std::uint64_t>(), 20000101000000000u);
}

// Messages that end with a line feed, such as the one after the XR runtime is back, leave no empty line in
// the log file or on the terminal.
TEST_F(ScriptedConnectTest, TheLogOfASessionHoldsNoLineWithoutText) {
    test_support::SampleServerProcess server;
    const auto result = connect(server.address(), {"--verbose"});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    const auto file = lines_of(test_support::read_text(data_dir_ / "tevrin-client.log"));
    EXPECT_THAT(file, Contains(HasSubstr("[info] [TevrinClientManager]:Reinitialized OpenXR!")));
    // MatchesRegex has to match the whole line, so this finds lines that stop right after the
    // level, such as "... [info] ". A line with text after the level does not match.
    EXPECT_THAT(file, Not(Contains(::testing::MatchesRegex(".*\\[(info|warning|error)\\] *"))));
    EXPECT_THAT(lines_of(result.err), Contains("[info] [TevrinClientManager]:Reinitialized OpenXR!"));
    // On the terminal a line begins with the level, and here the level is optional in the pattern,
    // so a completely empty line or one of spaces is caught as well.
    EXPECT_THAT(lines_of(result.err),
                Not(Contains(::testing::MatchesRegex(" *(\\[(info|warning|error)\\] *)?"))))
        << result.err;
    EXPECT_EQ(server.finish(), std::optional<int>(0)) << server.output();
}

TEST_F(ScriptedConnectTest, AnInvalidAddressExits2AndRecordsNothing) {
    // No lookup is needed to refuse any of these.
    for (const char* text :
         {"", "   ", "not an address", "10.0.0.1:", ":5000", "a:b:c", "::1", "1.2.3.4:9x", "12", "1.2.3",
          "0x7f.1", "2130706433", "017.0.0.1", "127.0.0.1:70000", "localhost:0"}) {
        const auto result = connect(text);
        EXPECT_EQ(result.exit_code, 2) << "\"" << text << "\"\n" << result.out << result.err;
        EXPECT_EQ(lines_of(result.out), kInvalidAddress) << "\"" << text << "\"";
        // The rounds share one data directory, so an entry left by one text would also fail the
        // rounds after it. The file itself must exist with an entries list, since servers() reads
        // it even when nothing was recorded.
        EXPECT_THAT(servers(), IsEmpty()) << "\"" << text << "\"";
        EXPECT_EQ(data().settings.at("LastConnectedIP"), "") << "\"" << text << "\"";
    }
}

TEST_F(ScriptedConnectTest, ARefusingServerExits1AndTheAttemptStaysInTheHistory) {
    const std::string address = "127.0.0.1:" + std::to_string(test_support::refusing_port());
    const auto result = connect(address);
    EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
    EXPECT_EQ(lines_of(result.out), kUnableToConnect);
    // Unlike a text refused as invalid, a well-formed address is recorded although the connection
    // failed.
    EXPECT_EQ(servers(), std::vector<std::string>{address + " tracked"});
}

// Settings that cannot be saved (prefs.json a folder; a full disk) are logged once, and the road goes on
// to the dialog it would have reached: a failed save never ends the program.
TEST_F(ScriptedConnectTest, AFailedSettingsSaveIsLoggedOnceAndTheRoadGoesOn) {
    enum class Fault { PrefsAFolder, FullDisk };
    for (const Fault fault : {Fault::PrefsAFolder, Fault::FullDisk}) {
        for (const bool served : {true, false}) {
            SCOPED_TRACE(std::string(fault == Fault::FullDisk ? "full disk" : "prefs.json a folder") +
                         (served ? ", served" : ", refused"));
            const auto prefs = data_dir_ / "prefs.json";
            // The round before left either a folder or a file under this name. remove_all deletes
            // both kinds and does not mind a missing path.
            std::filesystem::remove_all(prefs);
            if (fault == Fault::PrefsAFolder) {
                // The inner folder keeps prefs.json from being empty: an empty directory could
                // simply be removed or replaced by a rename, and the save would then succeed.
                std::filesystem::create_directories(prefs / "inside");
            } else {
                std::ofstream(prefs) << R"({"Settings":"{\"ConnectionTimeout\":2}"})";
            }
            // Optional, so that a server is started in the served rounds alone; it is destroyed at
            // the end of the round.
            std::optional<test_support::SampleServerProcess> server;
            if (served) {
                server.emplace();
            }
            const std::string address =
                served ? server->address() : "127.0.0.1:" + std::to_string(test_support::refusing_port());
            test_support::ClientRun result;
            {
                // The limit comes after the server has started and prefs.json has been written,
                // and its scope closes before the results are checked. Set any earlier, it could
                // hit the test's own setup instead of the client's save.
                std::optional<test_support::FileSizeLimit> full;
                if (fault == Fault::FullDisk) {
                    full.emplace(0);
                }
                result = connect(address);
            }
            EXPECT_EQ(result.exit_code, served ? 0 : 1) << result.out << result.err;
            EXPECT_EQ(lines_of(result.out), served ? kDisconnected : kUnableToConnect);
            // libstdc++ prints "terminate called ..." when an exception goes uncaught, so this
            // word would show that the failed save ended the program.
            EXPECT_THAT(result.err, Not(HasSubstr("terminate")));
            const auto errors = lines_of(result.err);
            // Both the source tag and the path must be in the line, so errors about other files
            // are not counted. Zero would mean the failure went unreported, two that it was
            // repeated.
            EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                    [&](const std::string& line) {
                                        return line.starts_with("[error] [DataSourceSettings]: ") &&
                                               line.find(prefs.string()) != std::string::npos;
                                    }),
                      1)
                << result.err;
            if (fault == Fault::PrefsAFolder) {
                EXPECT_TRUE(std::filesystem::is_directory(prefs / "inside"));
            } else {
                // A failed save must leave the old content whole, neither truncated nor half
                // replaced.
                EXPECT_EQ(test_support::read_text(prefs), R"({"Settings":"{\"ConnectionTimeout\":2}"})");
            }
        }
    }
}

TEST_F(ScriptedConnectTest, TheDefaultPortAppliesWhenTheTextHasNone) {
    const auto result = connect("127.0.0.1");
    // Something may really be listening on the default port of the machine, so both outcomes are
    // allowed, as long as the dialog's title agrees with the exit code.
    EXPECT_EQ(lines_of(result.out).front(), result.exit_code == 0 ? "Disconnected" : "Unable to connect");
    EXPECT_EQ(servers(), std::vector<std::string>{"127.0.0.1:9999 tracked"});
}

TEST_F(ScriptedConnectTest, TheHistoryOutlivesRestartsAndAKnownServerIsFoundAgain) {
    test_support::SampleServerProcess first;
    ASSERT_EQ(connect(first.address()).exit_code, 0);
    const auto saved = data().history;

    // A console run that only ends its input leaves the data as it found it.
    const auto idle = console("");
    EXPECT_EQ(idle.exit_code, 0) << idle.err;
    // The whole history is compared, stamps included, so even a fresh LastConnection from an idle
    // run would fail here.
    EXPECT_EQ(data().history, saved);

    // The same server again: the entry it had, stamped anew; another server: a second entry.
    ASSERT_EQ(connect(first.address()).exit_code, 1) << "the first server served its one client";
    const auto again = data().history;
    // Fatal on purpose, because the next checks index entry 0. A size of 2 would mean the known
    // address had been added again instead of being found.
    ASSERT_EQ(again.at("entries").size(), 1u) << again;
    EXPECT_EQ(again["entries"][0].at("key"), saved["entries"][0].at("key"));
    // Greater or equal, since two quick runs may get the same stamp.
    EXPECT_GE(again["entries"][0]["value"].at("LastConnection"),
              saved["entries"][0]["value"].at("LastConnection"));

    test_support::SampleServerProcess second;
    ASSERT_EQ(connect(second.address()).exit_code, 0);
    EXPECT_EQ(servers(),
              (std::vector<std::string>{first.address() + " tracked", second.address() + " tracked"}));
    EXPECT_EQ(data().settings.at("LastConnectedIP"), second.address());
    // The file written by the constructor has a closing brace after the 2. The comma shows that
    // the client has since rewritten the record with more members and still kept the value.
    EXPECT_THAT(test_support::read_text(data_dir_ / "prefs.json"), HasSubstr(R"(\"ConnectionTimeout\":2,)"))
        << "the setting is kept too";
}

TEST_F(ScriptedConnectTest, TheConsoleWalksTheSameRoadAndAnnouncesTheDialog) {
    test_support::SampleServerProcess server;
    // The keyboard stays up until Enter; the dialog after the session is pressed past it.
    const auto result = console("select Address\ntype " + server.address() +
                                "\npress Connect\nwait dialog 30\npress OK\nshow\nquit\n");
    EXPECT_EQ(result.exit_code, 0) << result.err;
    const auto lines = lines_of(result.out);
    EXPECT_THAT(lines, Not(Contains(HasSubstr("nothing pressed")))) << result.out;
    // The console echoes its commands, so "> show" splits the output: the dialog must be announced
    // once before it and be absent from what is printed after it.
    const auto shown = std::find(lines.begin(), lines.end(), "> show");
    ASSERT_NE(shown, lines.end()) << result.out;
    EXPECT_EQ(std::count(lines.begin(), shown,
                         "Dialog \"Disconnected\": \"You have been disconnected\"; buttons \"OK\""),
              1)
        << result.out;
    EXPECT_EQ(
        std::count_if(shown, lines.end(), [](const std::string& line) { return line.starts_with("Dialog"); }),
        0)
        << "OK dismissed it:\n"
        << result.out;
    EXPECT_EQ(server.finish(), std::optional<int>(0)) << server.output();
    EXPECT_EQ(servers(), std::vector<std::string>{server.address() + " tracked"});
}

TEST_F(ScriptedConnectTest, EndOfInputDuringASessionQuitsCleanlyWithTheDataFileWhole) {
    test_support::SampleServerProcess server;
    // There is no quit and no wait: the input ends right after Connect is pressed, and that alone
    // has to end the program.
    const auto result = console("select Address\ntype " + server.address() + "\npress Connect\n");
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(servers(), std::vector<std::string>{server.address() + " tracked"});
    EXPECT_EQ(data().settings.at("LastConnectedIP"), server.address());
    // Tests that the optional holds a value, so any exit code passes, 0 included. The session was
    // cut short, and what matters is that the server came to an end.
    EXPECT_TRUE(server.finish()) << "the client let go of the server:\n" << server.output();
}

TEST_F(ScriptedConnectTest, WithoutTheNativeLibraryTheRoadEndsUnableToConnect) {
    // The program alone in a folder: the library it loads by name is nowhere to be found.
    const auto alone = data_dir_ / "tevrin-client";
    std::filesystem::copy_file(TEVRIN_CLIENT_BINARY, alone);
    // Uses run_program because the copied binary has to be named. The data directory is a
    // subfolder, so the prefs.json written by the constructor does not apply to this run.
    const auto result = test_support::run_program(
        alone.string(), {"--data-dir", (data_dir_ / "data").string(), "--connect", "127.0.0.1:9"});
    EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
    EXPECT_EQ(lines_of(result.out), kUnableToConnect);
    EXPECT_THAT(result.err, HasSubstr("vexo-client"));
}

TEST_F(ScriptedConnectTest, TextTheKeyboardCannotTypeIsAUsageError) {
    // The two bytes are the UTF-8 form of one character outside ASCII. Exit code 64 keeps this
    // usage error apart from 2 for an invalid address and 1 for a failed connection, and no dialog
    // reaches standard output.
    const auto result = connect("10.0.0.1\xC3\xBC");  // ü
    EXPECT_EQ(result.exit_code, 64);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(lines_of(result.err), ElementsAre(HasSubstr("--help")));
}

}  // namespace
