// The history and bookmarks lists driven from the real program's console on a pipe, with the real
// sample server on loopback: list items are pressed and typed into by "history N WORD" through the
// pointer, and what they change is kept for the next start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "client_process.h"
#include "data_file_reader.h"
#include "sample_server_process.h"
#include "support/temp_dir.h"

namespace {

using test_support::lines_of;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

// Drives the client by console commands alone. Runs within one test share the data directory, so a
// second call to console() sees what the first one stored.
class ServerListsTest : public ::testing::Test {
  protected:
    // The one second session lets "wait dialog" be reached without a command that ends the
    // session. `binary` can be replaced to run a copy of the program from another folder.
    test_support::ClientRun console(const std::string& input,
                                    const std::string& binary = TEVRIN_CLIENT_BINARY) {
        return test_support::run_program(
            binary, {"--data-dir", data_dir_.path().string(), "--session-seconds", "1"}, input, 60);
    }

    test_support::TempDir data_dir_;
};

TEST_F(ServerListsTest, TheRoadThroughTheListsIsKeptForTheNextStart) {
    // Declared outside the block because the second server has to listen on the same port, which
    // it can do once the first server's scope has ended.
    std::uint16_t port = 0;
    {
        test_support::SampleServerProcess first;
        port = first.port();
        // Enter closes the keyboard before Connect is pressed. After the session the new history
        // entry is item 0: it is starred, labelled "Lab" and applied, and H265 is chosen last, so
        // the next run has three changes to find.
        const auto road = console("select Address\ntype " + first.address() +
                                  "\ntype enter\npress Connect\nwait dialog 60\npress OK\n"
                                  "tab History\npress history 0 star\nselect history 0 label\ntype Lab\n"
                                  "type enter\npress history 0 apply\ntab Settings\npress H265\nquit\n");
        EXPECT_EQ(road.exit_code, 0) << road.out << road.err;
        EXPECT_THAT(lines_of(road.out), Contains(HasSubstr("Dialog \"Disconnected\"")));
        // Every command was carried out: a refused one prints its name and why.
        EXPECT_THAT(lines_of(road.out), Not(Contains(MatchesRegex("(press|select|type|tab): .*"))))
            << road.out;
        EXPECT_EQ(first.finish(), 0) << first.output();
    }

    // A second server where the first was: the history list's connect goes to the entry's address.
    test_support::SampleServerProcess second(port);
    const std::string address = second.address();
    // No address is typed in this run, so the connection can come only from the stored entry.
    const auto again = console(
        "tab History\nshow\npress history 0 connect\nwait dialog 60\npress OK\n"
        "tab Bookmarks\nshow\ntab Settings\nshow\nquit\n");
    EXPECT_EQ(again.exit_code, 0) << again.out << again.err;
    const auto lines = lines_of(again.out);
    // The pattern has to match the whole line, with " *" for the indentation and ".+" for the
    // connection time, which differs from run to run. The dots of the address match any character
    // here, which does no harm to the comparison.
    EXPECT_THAT(lines, Contains(MatchesRegex(" *history 0: label \"Lab\", address \"" + address +
                                             "\", connected \".+\", star \"bookmarked\"; buttons star "
                                             "connect delete")))
        << again.out;
    // The label was typed in the history list, yet it shows here too: starring the entry put it
    // among the bookmarks with the same label and address.
    EXPECT_THAT(lines, Contains(MatchesRegex(" *bookmarks 0: label \"Lab\", address \"" + address +
                                             "\"; buttons connect edit delete")))
        << again.out;
    EXPECT_THAT(lines, Contains(MatchesRegex(" *toggles \"CodecToggles\" .*; selected \"H265\"")));
    EXPECT_THAT(lines, Contains(HasSubstr("Dialog \"Disconnected\"")));
    EXPECT_EQ(second.finish(), 0) << "the history list's connect reached the server:\n" << second.output();
}

// Each command after a blank bookmark was added on the bookmarks page, and what the console answers.
TEST_F(ServerListsTest, ListItemsAreNamedByListIndexAndWordAndOnlyWhatTheyShowCanBePressed) {
    // `answer` leaves out the leading verb, which the check below takes from the command and puts
    // in front.
    struct Case {
        const char* command;
        const char* answer;
    };
    // The new bookmark is still being edited, so it offers apply and revert but no connect, and as
    // the only item it has index 0, which puts index 2 out of range. The history list belongs to
    // another page.
    const Case cases[] = {
        {"press history 0 connect", "the history list is not shown; \"tab\" to its page first"},
        {"press bookmarks 0 connect",
         "bookmarks 0 has no button \"connect\" shown; its buttons are apply, revert"},
        {"press bookmarks 2 apply", "no item 2 in the bookmarks list; it shows 1 item(s)"},
        {"select bookmarks 0 port", "bookmarks 0 has no field \"port\" shown; its fields are label, address"},
    };
    std::string input = "tab Bookmarks\npress Add Bookmark\n";
    for (const Case& c : cases) {
        input += std::string(c.command) + "\n";
    }
    // Typing after the refused commands shows that they neither stopped the console nor disturbed
    // the open editor.
    input += "select bookmarks 0 label\ntype Lab\nshow\nquit\n";
    const auto run = console(input);
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    const auto lines = lines_of(run.out);
    for (const Case& c : cases) {
        // "press history 0 connect" is cut at its first space to "press", and the expected line
        // becomes "press: the history list is not shown; ...".
        const std::string verb = std::string(c.command).substr(0, std::string(c.command).find(' '));
        EXPECT_THAT(lines, Contains(verb + ": " + c.answer)) << c.command << "\n" << run.out;
    }
    // The bookmark was not applied, so it is still listed with fields and with the buttons apply
    // and revert, and the label holds the typed text.
    EXPECT_THAT(lines,
                Contains(MatchesRegex(" *bookmarks 0: label field \"Lab\", address field \"\"; buttons "
                                      "apply revert; fields label address")))
        << run.out;
}

TEST_F(ServerListsTest, ConnectingFromAListWithoutTheNativeLibraryShowsUnableToConnect) {
    // The program alone in a folder: the library it loads by name is nowhere to be found.
    const auto alone = data_dir_.path() / "tevrin-client";
    std::filesystem::copy_file(TEVRIN_CLIENT_BINARY, alone);
    // The bookmark has to be applied before its connect button exists. Here the dialog is
    // dismissed and quit ends the run, so the exit code is 0 although the connection failed, while
    // a --connect run reports the same failure with 1.
    const auto run = console(
        "tab Bookmarks\npress Add Bookmark\nselect bookmarks 0 label\ntype Lab\nselect bookmarks 0 address\n"
        "type 127.0.0.1:9\npress bookmarks 0 apply\npress bookmarks 0 connect\nshow\npress OK\nquit\n",
        alone.string());
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_THAT(lines_of(run.out), Contains(HasSubstr("Dialog \"Unable to connect\""))) << run.out;
    EXPECT_THAT(run.err, HasSubstr("vexo-client"));
}

// What the two item editors make of an address text, typed into the real program's fields: a bookmark
// added on the bookmarks page, and the label editor of a history entry at 10.0.0.1:9000 (the address
// field emptied first). Either the bookmark "Lab" is stored, or the dialog says why not.
TEST_F(ServerListsTest, TheItemEditorsKeepAUsableTypedPortAndRefuseAnyOther) {
    constexpr const char* kInvalidAddress =
        "Dialog \"Validation Errors\": \"Invalid IP address.\"; buttons \"OK\"";
    constexpr const char* kPortZero =
        "Dialog \"Validation Errors\": \"Port must be greater than zero.\"; buttons \"OK\"";
    constexpr const char* kHistoryInvalidAddress =
        "Dialog \"Invalid IP Adress\": \"You have entered an invalid IP Address. Please enter a valid adress "
        "!\"; buttons \"OK\"";
    // Ports are tried at both edges: 65535 is stored, 65536 and 0 are refused. The history editor
    // has its own dialog for text it cannot split into address and port, but shares the
    // "Validation Errors" one for a port out of range. With no port typed, a bookmark gets 9999
    // while the history entry keeps its 9000; a bare "localhost" is accepted by the bookmark
    // editor alone.
    const struct {
        const char* typed;
        const char* bookmark;  // stored "address:port", or the dialog shown
        const char* history;
    } cases[] = {
        {"localhost:7010", "localhost:7010", "localhost:7010"},
        {"127.0.0.9:7010", "127.0.0.9:7010", "127.0.0.9:7010"},
        {"localhost:65535", "localhost:65535", "localhost:65535"},
        {"localhost:abc", kInvalidAddress, kHistoryInvalidAddress},
        {"127.0.0.9:abc", kInvalidAddress, kHistoryInvalidAddress},
        {"127.0.0.9:", kInvalidAddress, kHistoryInvalidAddress},
        {"127.0.0.9:7010:1", kInvalidAddress, kHistoryInvalidAddress},
        {"localhost:0", kPortZero, kPortZero},
        {"127.0.0.9:0", kPortZero, kPortZero},
        {"localhost:70000", kInvalidAddress, kInvalidAddress},
        {"127.0.0.9:65536", kInvalidAddress, kInvalidAddress},
        {"127.0.0.9", "127.0.0.9:9999", "127.0.0.9:9000"},  // the default port; the entry's port
        {"localhost", "localhost:9999", kHistoryInvalidAddress},
    };
    // Must equal the address and port of the entry written below, because its length, 13
    // characters, sets how many backspaces are typed.
    const std::string history_address = "10.0.0.1:9000";
    for (const auto& c : cases) {
        for (const bool history : {false, true}) {
            SCOPED_TRACE(std::string(history ? "history" : "bookmark") + " editor, \"" + c.typed + "\"");
            // The temporary directory lasts for the whole test, so it is emptied for each round;
            // otherwise a "Lab" entry stored by an earlier round would be counted again.
            std::filesystem::remove_all(data_dir_.path());
            std::filesystem::create_directories(data_dir_.path());
            std::string input;
            if (history) {
                // The entry is tracked, so the history list shows it, and not yet bookmarked, so
                // pressing the star turns that on. Its label is empty, which means a stored "Lab"
                // can come only from the edit.
                test_support::write_data_file(
                    data_dir_.path() / "data.tevrin",
                    R"({"entries":[{"key":7,"value":{"ID":7,"Address":"10.0.0.1","Port":9000,)"
                    R"("LastConnection":20240101000000000,"IsBookmarked":false,"IsTrackedInHistory":true,)"
                    R"("Label":""}}]})");
                input =
                    "tab History\npress history 0 star\nselect history 0 label\ntype Lab\n"
                    "select history 0 address\n";
                // The editor opens with the present address in its field, so one backspace per
                // character clears it before the new text is typed.
                for (std::size_t i = 0; i < history_address.size(); ++i) {
                    input += "type backspace\n";
                }
                input += std::string("type ") + c.typed + "\npress history 0 apply\nquit\n";
            } else {
                // A new bookmark starts with an empty address field, so nothing has to be deleted
                // first.
                input = std::string(
                            "tab Bookmarks\npress Add Bookmark\nselect bookmarks 0 label\ntype Lab\n"
                            "select bookmarks 0 address\ntype ") +
                        c.typed + "\npress bookmarks 0 apply\nquit\n";
            }
            const auto run = console(input);
            EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
            // Refusals start with the verb and a colon, while echoed commands start with "> " and
            // so do not match. A mistyped step would otherwise look like an editor that stored
            // nothing.
            EXPECT_THAT(lines_of(run.out), Not(Contains(MatchesRegex("(press|select|type|tab): .*"))))
                << run.out;

            std::vector<std::string> labelled;
            const auto parts = test_support::read_data_file(data_dir_.path() / "data.tevrin");
            ASSERT_TRUE(parts);
            for (const auto& item : parts->history.at("entries")) {
                const auto& entry = item.at("value");
                // After a refused edit the history entry is still in the file with its old empty
                // label, so filtering on "Lab" tells a stored edit from an untouched entry.
                if (entry.at("Label") == "Lab") {
                    labelled.push_back(entry.at("Address").get<std::string>() + ":" +
                                       std::to_string(entry.at("Port").get<unsigned>()));
                }
            }
            std::vector<std::string> dialogs;
            for (const auto& line : lines_of(run.out)) {
                if (line.starts_with("Dialog ")) {
                    dialogs.push_back(line);
                }
            }
            const std::string expected = history ? c.history : c.bookmark;
            // The expected text itself selects the check: a "Dialog " line asks for exactly that
            // one dialog and no stored entry, anything else for exactly one stored address and no
            // dialog.
            if (expected.starts_with("Dialog ")) {
                EXPECT_THAT(dialogs, ElementsAre(expected));
                EXPECT_THAT(labelled, ::testing::IsEmpty()) << "nothing stored";
            } else {
                EXPECT_THAT(dialogs, ::testing::IsEmpty());
                EXPECT_THAT(labelled, ElementsAre(expected));
            }
        }
    }
}

}  // namespace
