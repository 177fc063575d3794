// Texts the client did not write itself (a stored label, the device name the user gave, a typed line, a
// server's text) with every kind of character that could act on a terminal, through the real program:
// what it prints and what it logs shows each one escaped, and a quoted text stays inside its quotes and
// on its line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <thread>

#include "client_process.h"
#include "data_file_reader.h"
#include "sample_server_process.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

namespace {

using test_support::lines_of;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One of each kind, as raw UTF-8, and as the client shows it.
const std::string kActing =
    "\x1b[31m"       // C0: an escape sequence
    "\x7f"           // DEL
    "\xC2\x85"       // C1: next line
    "\xE2\x80\xAA"   // left-to-right embedding
    "\xE2\x80\xAE"   // right-to-left override
    "\xE2\x81\xA6"   // left-to-right isolate
    "\xE2\x81\xA9"   // pop directional isolate
    "\xE2\x80\xA8"   // line separator
    "\xE2\x80\xA9";  // paragraph separator
const std::string kActingShown = "\\x1b[31m\\x7f\\u0085\\u202a\\u202e\\u2066\\u2069\\u2028\\u2029";
const char* const kRawForms[] = {
    "\x1b",         "\x7f",         "\xC2\x85",     "\xE2\x80\xAA", "\xE2\x80\xAE",
    "\xE2\x81\xA6", "\xE2\x81\xA9", "\xE2\x80\xA8", "\xE2\x80\xA9", "\r"};

// The raw characters of kActing (and a carriage return) that the text holds.
std::vector<std::string> raw_characters_in(const std::string& text) {
    std::vector<std::string> found;
    for (const char* raw : kRawForms) {
        if (text.find(raw) != std::string::npos) {
            found.emplace_back(raw);
        }
    }
    return found;
}

class ShownTextsTest : public ::testing::Test {
  protected:
    std::string log_text() const { return test_support::read_text(data_dir_ / "tevrin-client.log"); }

    test_support::ClientRun run(std::vector<std::string> arguments, const std::string& input = "") const {
        arguments.insert(arguments.begin(), {"--data-dir", data_dir_.path().string()});
        return test_support::run_client(arguments, input, 60);
    }

    test_support::TempDir data_dir_;
};

// A label that tries to close its quotes and start an item of its own shows as one item, on one line.
TEST_F(ShownTextsTest, AStoredLabelShowsEscapedInsideItsQuotesOnItsItemsLine) {
    const std::string label = "Lab\", address \"1.2.3.4:1\"\n        history 1: label \"Forged\\" + kActing;
    const nlohmann::json entry = {{"ID", 1},
                                  {"Address", "10.0.0.1"},
                                  {"Port", 9000},
                                  {"Label", label},
                                  {"LastConnection", 20240101000000000u},
                                  {"IsBookmarked", true},
                                  {"IsTrackedInHistory", true}};
    const nlohmann::json history = {{"entries", {{{"key", 1}, {"value", entry}}}}};
    test_support::write_data_file(data_dir_ / "data.tevrin", history.dump());

    const auto result = run({"--verbose"}, "tab History\nshow\ntab Bookmarks\nshow\nquit\n");
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_THAT(raw_characters_in(result.out), IsEmpty());
    const std::string shown =
        "label \"Lab\\\", address \\\"1.2.3.4:1\\\"\\n        history 1: label \\\"Forged\\\\" +
        kActingShown + "\"";
    std::vector<std::string> items;
    for (const std::string& line : lines_of(result.out)) {
        if (line.find("history 1") != std::string::npos && line.find(shown) == std::string::npos) {
            ADD_FAILURE() << "a line of its own: " << line;
        }
        if (line.starts_with("        history ") || line.starts_with("        bookmarks ")) {
            items.push_back(line);
        }
    }
    EXPECT_THAT(items, ElementsAre("        history 0: " + shown +
                                       ", address \"10.0.0.1:9000\", connected \" \", star \"bookmarked\"; "
                                       "buttons star connect delete",
                                   "        bookmarks 0: " + shown +
                                       ", address \"10.0.0.1:9000\"; buttons connect edit delete"));
    EXPECT_THAT(raw_characters_in(result.err), IsEmpty());
    EXPECT_THAT(raw_characters_in(log_text()), IsEmpty());
}

// The device name reaches the log in the host activity's line and in the saved settings record: on the
// terminal (--verbose) and in the file, each of its characters is escaped and it forges no line.
TEST_F(ShownTextsTest, TheDeviceNameIsLoggedEscapedAndForgesNoLine) {
    std::ofstream(data_dir_ / "prefs.json") << R"({"Settings":"{\"ConnectionTimeout\":2}"})";
    const std::string name = "Head\"set\n[error] forged\\" + kActing;
    test_support::SampleServerProcess server;
    const auto result =
        run({"--verbose", "--session-seconds", "1", "--connect", server.address(), "--device-name", name});
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_EQ(server.finish(), std::optional<int>(0)) << server.output();

    const std::string shown = "device name \"Head\\\"set\\n[error] forged\\\\" + kActingShown + "\", ";
    for (const auto& [where, text] : {std::pair{"terminal", result.err}, std::pair{"file", log_text()}}) {
        SCOPED_TRACE(where);
        EXPECT_THAT(raw_characters_in(text), IsEmpty());
        EXPECT_THAT(lines_of(text), Contains(HasSubstr("StartNativeActivity: ")));
        for (const std::string& line : lines_of(text)) {
            if (line.find("StartNativeActivity: ") != std::string::npos) {
                EXPECT_THAT(line, HasSubstr(shown));
            }
            // Any line that holds the name's second half holds its first half too.
            if (line.find("forged") != std::string::npos) {
                EXPECT_THAT(line, HasSubstr("Head")) << "a line of its own";
            }
        }
    }
}

// A typed line is echoed and answered with its characters escaped, and the name it quotes keeps inside its
// quotes.
TEST_F(ShownTextsTest, ATypedLineIsEchoedAndAnsweredEscaped) {
    const auto result = run({}, "press a\"b\\" + kActing + "\n" + kActing + "\nquit\n");
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_THAT(raw_characters_in(result.out), IsEmpty());
    const auto printed = test_support::printed_per_command(result.out);
    ASSERT_EQ(printed.size(), 3u) << result.out;
    EXPECT_THAT(lines_of(result.out), Contains("> press a\"b\\" + kActingShown));
    EXPECT_THAT(printed[0], ElementsAre("press: nothing named \"a\\\"b\\\\" + kActingShown +
                                        "\" on the visible page; \"show\" lists what is there"));
    EXPECT_THAT(lines_of(result.out), Contains("> " + kActingShown));
    EXPECT_THAT(printed[1],
                ElementsAre("Unknown command \"" + kActingShown + "\"; \"help\" lists the commands."));
}

// A server's text in the log: the character references of an m-line index reach the log line escaped.
TEST_F(ShownTextsTest, AServersTextIsLoggedEscaped) {
    std::ofstream(data_dir_ / "prefs.json") << R"({"Settings":"{\"ConnectionTimeout\":2}"})";
    test_support::LoopbackServer server;
    std::thread hostile([&server] {
        const auto connection = server.accept();
        if (!connection || !connection->read_frame()) {
            ADD_FAILURE() << "the client did not announce itself";
            return;
        }
        EXPECT_TRUE(connection->write_frame(
            // XML refers to no C0 control but tab, line feed and carriage return.
            "<IceCandidate sdp-mid=\"0\" mline-index=\"1&#x7F;&#x85;&#x202A;&#x202E;&#x2066;&#x2069;"
            "&#x2028;&#x2029;&#xD;\">c</IceCandidate>"));
        connection->wait_for_close();
    });
    const auto result = run({"--verbose", "--connect", "127.0.0.1:" + std::to_string(server.port())});
    hostile.join();
    EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
    const std::string shown =
        "The mline-index value '1\\x7f\\u0085\\u202a\\u202e\\u2066\\u2069\\u2028\\u2029\\r' is not a decimal "
        "number.";
    for (const auto& [where, text] : {std::pair{"terminal", result.err}, std::pair{"file", log_text()}}) {
        SCOPED_TRACE(where);
        EXPECT_THAT(raw_characters_in(text), IsEmpty());
        EXPECT_THAT(lines_of(text), Contains(HasSubstr(shown)));
    }
}

}  // namespace
