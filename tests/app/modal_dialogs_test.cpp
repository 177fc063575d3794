// Dialogs as a user meets them, through the real program's console: each one opens where the user looks,
// in front of the panel and the keyboard in either view mode, and is answered by the pointer and by a
// hand's ray; following the user keeps the panel ahead through turns and steps; and while a dialog is
// open nothing behind it takes a press.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

#include "client_process.h"
#include "data_file_reader.h"
#include "sample_server_process.h"
#include "support/temp_dir.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

constexpr float kEyeHeight = 1.6f;
// A dialog stands a step (0.05 m) in front of the keyboard, which stands 0.35 m ahead in both modes; its
// buttons sit side by side 0.1 m below its centre: positive left, negative in the middle, neutral right.
constexpr float kDialogDistance = 0.30f;
constexpr float kButtonDrop = 0.1f;
float button_across(const std::string& label) {
    return label == "Yes" ? -0.12f : 0.12f;  // "Yes" is positive; "No" and "OK" are neutral
}

// The world point of a dialog's button for a user at the start position who looks along `yaw`.
std::string aim_at_button(float yaw, const std::string& label) {
    const float radians = yaw * std::numbers::pi_v<float> / 180.0f;
    const float across = button_across(label);
    const float x = across * std::cos(radians) + kDialogDistance * std::sin(radians);
    const float z = -across * std::sin(radians) + kDialogDistance * std::cos(radians);
    return fmt::format("aim right {:.4f} {:.4f} {:.4f}", x, kEyeHeight - kButtonDrop, z);
}

// Every line that echoes a command, with what it printed after it.
struct Transcript {
    std::vector<std::string> commands;
    std::vector<std::vector<std::string>> printed;
};

class ModalDialogsTest : public ::testing::Test {
  protected:
    // Two servers in the history.
    ModalDialogsTest() {
        // A refusing server fails its session once the connection time-out has passed: keep it short.
        std::ofstream(data_dir_ / "prefs.json") << R"({"Settings":"{\"ConnectionTimeout\":2}"})";
        write_history(2);
    }

    // Servers the history tracks, the newest first: 10.0.0.1, 10.0.0.2, ...; all but the first bookmarked.
    void write_history(int entries) const {
        std::string history = R"({"entries":[)";
        for (int i = 1; i <= entries; ++i) {
            history += fmt::format(
                R"({}{{"key":{},"value":{{"ID":{},"Address":"10.0.0.{}","Port":9000,"Label":"{}",)"
                R"("LastConnection":202401011{}0000000,"IsBookmarked":{},"IsTrackedInHistory":true}}}})",
                i == 1 ? "" : ",", i, i, i, i == 1 ? "" : "Kept " + std::to_string(i), 9 - i,
                i == 1 ? "false" : "true");
        }
        test_support::write_data_file(data_dir_ / "data.tevrin", history + "]}");
    }

    Transcript run(const std::vector<std::string>& commands) const {
        std::string input;
        for (const std::string& command : commands) {
            input += command + "\n";
        }
        const auto result = test_support::run_client(
            {"--data-dir", data_dir_.path().string(), "--session-seconds", "1"}, input + "quit\n", 120);
        EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
        Transcript transcript{commands, test_support::printed_per_command(result.out)};
        EXPECT_EQ(transcript.printed.size(), commands.size() + 1) << result.out;
        transcript.printed.resize(commands.size());
        return transcript;
    }

    static std::vector<std::string> near_mode() {
        return {"tab Settings", "press NearInteractionSwitch", "tab Home"};
    }

    test_support::TempDir data_dir_;
};

std::string following_line(bool near, const std::string& how, const std::string& where) {
    return fmt::format("Menu panel: {} mode, {}; {} m away, {}", near ? "near" : "far", how,
                       near ? "0.45" : "1.50", where);
}

enum class Answer { Press, Trigger };

void PrintTo(Answer answer, std::ostream* os) {
    *os << (answer == Answer::Press ? "press" : "aim and trigger");
}

struct DialogCase {
    std::string header;
    std::vector<std::string> open;  // the user's commands that bring it up
    float yaw;                      // where the user looks when it is answered
    std::string button;
    std::string shown_after;  // part of a line of the show after the answer: what the answer did
};

// In either view mode (true: near), answered either way.
class EveryDialogTest : public ModalDialogsTest,
                        public ::testing::WithParamInterface<std::tuple<bool, Answer>> {};

// Every dialog the menu shows, one after the other, each but the first after a turn: those of the pages,
// then the two that end a session, with which the panel follows the user until OK.
TEST_P(EveryDialogTest, IsAnsweredWhereTheUserLooks) {
    const auto [near, answer] = GetParam();
    test_support::SampleServerProcess server;
    const std::string refusing = "127.0.0.1:" + std::to_string(test_support::refusing_port());
    std::vector<std::string> clear_address{"select Address"};
    clear_address.insert(clear_address.end(), 16, "type backspace");
    const auto then = [](std::vector<std::string> first, const std::vector<std::string>& more) {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    };
    const std::vector<DialogCase> cases{
        {"Invalid IP Address",
         // The keyboard is still up; the dialog has settled.
         {"select Address", "type 1.2.3", "press Connect", "wait 1"},
         0.0f,
         "OK",
         "    field \"Address\" \"1.2.3\""},
        {"Invalid IP Address",
         {"look 90 0", "press Connect"},
         90.0f,
         "OK",
         "    field \"Address\" \"1.2.3\""},
        {"Invalid Label",
         {"tab History", "look -135 0", "press history 0 star", "press history 0 apply"},
         -135.0f,
         "OK",
         "star \"not bookmarked\"; buttons star connect delete"},
        {"Stop Tracking Confirmation",
         {"look 180 0", "press history 0 delete"},
         180.0f,
         "No",
         "list \"history\": 2 items"},
        {"Stop Tracking Confirmation",
         {"look 45 0", "press history 0 delete"},
         45.0f,
         "Yes",
         "list \"history\": 1 item"},
        {"Unbookmark Confirmation",
         {"tab Bookmarks", "look -60 0", "press bookmarks 0 delete"},
         -60.0f,
         "No",
         "list \"bookmarks\": 1 item"},
        {"Unbookmark Confirmation",
         {"look 120 0", "press bookmarks 0 delete"},
         120.0f,
         "Yes",
         "list \"bookmarks\": 0 items"},
        // The user turns again while it is open: it comes along, and so does the panel.
        {"Unable to connect",
         then({"tab Home", "look -30 0"},
              then(clear_address, {"type " + refusing, "type enter", "press Connect", "wait dialog 30",
                                   "look 150 0", "wait 1"})),
         150.0f, "OK", following_line(near, "staying where it is", "straight ahead")},
        {"Disconnected",
         then(clear_address, {"type " + server.address(), "type enter", "press Connect", "wait dialog 30",
                              "look -100 0", "wait 1"}),
         -100.0f, "OK", following_line(near, "staying where it is", "straight ahead")},
    };

    std::vector<std::string> commands = near ? near_mode() : std::vector<std::string>{};
    std::vector<std::size_t> answers;  // where each case's answer starts
    for (const DialogCase& c : cases) {
        commands.insert(commands.end(), c.open.begin(), c.open.end());
        answers.push_back(commands.size());
        if (answer == Answer::Press) {
            commands.push_back("press " + c.button);
        } else {
            commands.push_back(aim_at_button(c.yaw, c.button));
            commands.push_back("trigger right");
        }
        commands.push_back("show");
    }
    const Transcript transcript = run(commands);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const DialogCase& c = cases[i];
        SCOPED_TRACE(c.header + " " + c.button);
        // It came up while the case's commands ran.
        bool announced = false;
        for (std::size_t command = i == 0 ? 0 : answers[i - 1]; command < answers[i]; ++command) {
            announced = announced || std::ranges::any_of(transcript.printed[command], [&](const auto& line) {
                            return line.starts_with("Dialog \"" + c.header + "\"");
                        });
        }
        EXPECT_TRUE(announced);
        // The answer pressed the button: not a word of refusal, and the dialog is gone with its effect.
        const std::size_t show = answers[i] + (answer == Answer::Press ? 1 : 2);
        for (std::size_t command = answers[i]; command < show; ++command) {
            EXPECT_THAT(transcript.printed[command], IsEmpty()) << transcript.commands[command];
        }
        EXPECT_THAT(transcript.printed[show], Not(Contains(StartsWith("Dialog "))));
        EXPECT_THAT(transcript.printed[show], Contains(HasSubstr(c.shown_after)));
    }
    EXPECT_EQ(server.finish(), std::optional<int>(0)) << server.output();
}

INSTANTIATE_TEST_SUITE_P(ModesAndWays, EveryDialogTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(Answer::Press, Answer::Trigger)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param) ? "Near" : "Far") +
                                    (std::get<1>(test.param) == Answer::Press ? "ByPress" : "ByHand");
                         });

class FollowingTest : public ModalDialogsTest, public ::testing::WithParamInterface<bool> {};

// After a session the panel follows the user at the mode's distance: after every turn and step it is
// straight ahead, level, while the dialog is open; OK lets it stay where it is.
TEST_P(FollowingTest, AfterASessionThePanelStaysAheadOfTheTurningUserUntilOK) {
    const bool near = GetParam();
    const std::string refusing = "127.0.0.1:" + std::to_string(test_support::refusing_port());
    std::vector<std::string> commands = near ? near_mode() : std::vector<std::string>{};
    commands.insert(commands.end(),
                    {"select Address", "type " + refusing, "type enter", "press Connect", "wait dialog 30"});
    const std::size_t first_move = commands.size();
    const std::vector<std::string> moves{"look 90 0",   "look -135 0",   "look 180 30", "move 2 1.6 -1",
                                         "look 45 -20", "move -1 1.2 3", "look 0 0"};
    for (const std::string& move : moves) {
        commands.insert(commands.end(), {move, "wait 1", "show"});
    }
    commands.insert(commands.end(), {"press OK", "look 90 0", "wait 1", "show"});
    const Transcript transcript = run(commands);

    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(moves[i]);
        const auto& shown = transcript.printed[first_move + 3 * i + 2];
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), following_line(near, "following you", "straight ahead"));
        EXPECT_THAT(shown, Contains("  toggle \"Follow Me\" \"Follow me\" on"));
        EXPECT_THAT(shown, Contains(StartsWith("Dialog \"Unable to connect\"")));
    }
    const auto& after_ok = transcript.printed.back();
    ASSERT_FALSE(after_ok.empty());
    EXPECT_EQ(after_ok.front(), following_line(near, "staying where it is", "90° to the left"));
    EXPECT_THAT(after_ok, Contains("  toggle \"Follow Me\" \"Follow me\" off"));
}

INSTANTIATE_TEST_SUITE_P(Modes, FollowingTest, ::testing::Bool(),
                         [](const auto& test) { return std::string(test.param ? "Near" : "Far"); });

// The user's own "Follow me" follows turns the same way, and switched off again the panel stays.
TEST_F(ModalDialogsTest, FollowMeKeepsThePanelAheadOfATurningUser) {
    const Transcript transcript = run({"wait 1", "press Follow Me", "look 90 0", "wait 1", "show",  // 4
                                       "look -170 10", "wait 1", "show",  // 7: looking down a little
                                       "look -170 0", "press Follow Me", "look 0 0", "wait 1", "show"});
    EXPECT_EQ(transcript.printed[4].at(0), following_line(false, "following you", "straight ahead"));
    EXPECT_EQ(transcript.printed[7].at(0), following_line(false, "following you", "straight ahead"));
    EXPECT_EQ(transcript.printed[12].at(0), following_line(false, "staying where it is", "170° to the left"));
}

// With a dialog open only its buttons take presses: typing, selecting, tabs, sliders and drags are refused
// in one line and leave the page as it was.
TEST_F(ModalDialogsTest, WhileADialogIsOpenNothingBehindItTakesAPress) {
    write_history(6);  // more than the list's view holds: its slider shows
    const std::string refusal = "a dialog is open; press one of its buttons first";
    const Transcript transcript = run({
        "select Address", "type 1.2.3", "press Connect",  // 2: the keyboard is still up
        "type 4", "type backspace", "type enter", "select Address", "tab History", "show",  // 8
        "press OK", "type 4", "show",                                                       // 11
        "tab History", "press history 0 delete",                                            // 13
        "slide HistoryScroll 0", "scroll HistoryList 0", "show",                            // 16
    });
    EXPECT_THAT(transcript.printed[2], ::testing::ElementsAre(StartsWith("Dialog \"Invalid IP Address\"")));
    for (const std::size_t refused : {3, 4, 5, 6, 7, 14, 15}) {
        const std::string verb =
            transcript.commands[refused].substr(0, transcript.commands[refused].find(' '));
        EXPECT_THAT(transcript.printed[refused], ::testing::ElementsAre(verb + ": " + refusal))
            << transcript.commands[refused];
    }
    EXPECT_THAT(transcript.printed[8], Contains("    field \"Address\" \"1.2.3\" focused"));
    EXPECT_THAT(transcript.printed[8], Contains(HasSubstr("current \"Home\"")));
    EXPECT_THAT(transcript.printed[8], Contains(HasSubstr("preview \"1.2.3\"")));
    // Answered, the field takes the keys again.
    EXPECT_THAT(transcript.printed[10], IsEmpty());
    EXPECT_THAT(transcript.printed[11], Contains("    field \"Address\" \"1.2.34\" focused"));
    EXPECT_THAT(transcript.printed[13],
                ::testing::ElementsAre(StartsWith("Dialog \"Stop Tracking Confirmation\"")));
    EXPECT_THAT(transcript.printed[16], Contains(HasSubstr("list \"history\": 6 items")));
    EXPECT_THAT(transcript.printed[16], Contains(HasSubstr("slider \"HistoryScroll\" 1.00")));
    EXPECT_THAT(transcript.printed[16], Contains(HasSubstr("scroll \"HistoryList\" 1.00")));
}

}  // namespace
