// The menu scene driven from the real program's console on a pipe.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "client_process.h"
#include "support/temp_dir.h"

namespace {

using test_support::lines_of;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

class MenuConsoleTest : public ::testing::Test {
  protected:
    // The program's transcript, cut at each command: entry i holds what the i-th command printed.
    std::vector<std::vector<std::string>> run(const std::string& commands) {
        const auto result = test_support::run_client({"--data-dir", data_dir_.path().string()}, commands);
        EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
        EXPECT_EQ(result.err, "");
        auto printed = test_support::printed_per_command(result.out);
        EXPECT_EQ(printed.size(), lines_of(commands).size()) << result.out;
        printed.resize(lines_of(commands).size());
        return printed;
    }

    test_support::TempDir data_dir_;
};

TEST_F(MenuConsoleTest, ShowPrintsThePanelAndEveryControlOfTheHomePage) {
    const auto printed = run("show\n");
    EXPECT_THAT(
        printed[0],
        ElementsAre(
            "Menu panel: far mode, staying where it is; 1.50 m away, straight ahead",
            "  tabs \"Home\" \"History\" \"Bookmarks\" \"Settings\" \"Alignment\"; current \"Home\"",
            "  tab pictures \"Home\" \"HomeIcon\", \"History\" \"HistoryIcon\", \"Bookmarks\" "
            "\"BookmarksIcon\", "
            "\"Settings\" \"SettingsIcon\", \"Alignment\" \"AlignmentIcon\"",
            "  label \"Title\" \"Tevrin\"", "  toggle \"Follow Me\" \"Follow me\" off", "  page \"Home\"",
            "    label \"Address Caption\" \"Server address (IP or name, :port optional)\"",
            "    field \"Address\" \"\"", "    button \"Connect\" \"Connect\"", "Input legend: shown",
            "  minimised: \"Input controls\"; button \"Legend\" expands it", "Hands: hand; hand mesh shown"));
}

TEST_F(MenuConsoleTest, SelectBringsTheKeyboardUpAndTypeGoesKeyByKeyIntoTheField) {
    const auto printed =
        run("type 1\n"               // 0: nothing selected yet
            "select address\n"       // 1: names match in any case
            "show\n"                 // 2
            "type 192.168.0.7:9O\n"  // 3: digits, symbols and a capital letter
            "type backspace\n"       // 4
            "type Lab [2]!\n"        // 5: space, the page of symbols and back
            "type ü\n"               // 6: no key for it: nothing typed
            "show\n"                 // 7
            "type enter\n"           // 8: ends the edit, the keyboard goes away
            "show\n");               // 9
    EXPECT_THAT(printed[0], ElementsAre("type: no text field is selected; \"select\" one first"));
    EXPECT_THAT(printed[1], IsEmpty());
    EXPECT_THAT(printed[2], Contains("    field \"Address\" \"\" focused"));
    EXPECT_THAT(printed[2], Contains(StartsWith("Keyboard: typing into \"Address\"")));
    EXPECT_THAT(printed[6], ElementsAre("type: the keyboard has no key for \"ü\"; nothing typed"));
    EXPECT_THAT(printed[7], Contains("    field \"Address\" \"192.168.0.7:9Lab [2]!\" focused"))
        << "the field keeps the focus while its keys are typed";
    EXPECT_THAT(printed[7], Contains(HasSubstr("preview \"192.168.0.7:9Lab [2]!\"")));
    EXPECT_THAT(printed[9], Contains("    field \"Address\" \"192.168.0.7:9Lab [2]!\""));
    EXPECT_THAT(printed[9], Not(Contains(StartsWith("Keyboard:"))));
}

// The panel keeps its place in the room until it follows the user; then it keeps its distance.
TEST_F(MenuConsoleTest, LookAndMoveChangeWhereThePanelIsAndFollowingKeepsItInReach) {
    const auto printed =
        run("wait 1\n"  // the panel's glide to the user at start
            "look 90 0\n"
            "show\n"  // 2: the panel stayed ahead of where the user looked first
            "look 0 0\n"
            "move 0 1.6 -1\n"
            "show\n"  // 5: a step back
            "press Follow Me\n"
            "move 1 1.6 0\n"
            "wait 1\n"
            "show\n"  // 9: it came along
            "press follow me\n"
            "move 0 1.6 1\n"
            "show\n");  // 12: it stays where it was left, in front of where the user stood
    EXPECT_EQ(printed[2].at(0), "Menu panel: far mode, staying where it is; 1.50 m away, 90° to the left");
    EXPECT_EQ(printed[5].at(0), "Menu panel: far mode, staying where it is; 2.50 m away, straight ahead");
    EXPECT_EQ(printed[9].at(0), "Menu panel: far mode, following you; 1.50 m away, straight ahead");
    EXPECT_THAT(printed[9], Contains("  toggle \"Follow Me\" \"Follow me\" on"));
    EXPECT_THAT(printed[12].at(0),
                StartsWith("Menu panel: far mode, staying where it is; 1.12 m away, 63° to the right"));
}

TEST_F(MenuConsoleTest, RoomAndAimAnswerInOneLineAndRefuseWhatTheyDoNotKnow) {
    const auto printed =
        run("room empty\n"
            "room attic\n"
            "permission grant\n"  // no command: nothing asks for a permission
            "aim right 0 0 1\n"
            "aim both 0 0 1\n"
            "aim left -0.2 1.3 0.2\n"
            "look 0 91\n"
            "move 0 1.6 far\n");
    EXPECT_THAT(printed[0], ElementsAre("Room \"empty\": no planes: a scan finds nothing."));
    EXPECT_THAT(printed[1],
                ElementsAre("room: no room \"attic\"; the rooms are standard, empty, failing, unsupported"));
    EXPECT_THAT(printed[2], ElementsAre("Unknown command \"permission\"; \"help\" lists the commands."));
    EXPECT_THAT(printed[3], IsEmpty());
    EXPECT_THAT(printed[4], ElementsAre("aim: HAND must be left or right"));
    EXPECT_THAT(printed[5], ElementsAre("aim: the hand is at that point; aim it at another"));
    EXPECT_THAT(printed[6], ElementsAre(StartsWith("look: ")));
    EXPECT_THAT(printed[7], ElementsAre(StartsWith("move: ")));
}

TEST_F(MenuConsoleTest, ACommandThatNamesNothingOnThePageSaysSoAndChangesNothing) {
    const auto printed =
        run("show\n"
            "press Disconnect\n"
            "select Connect\n"
            "press Address\n"
            "slide Address 0.5\n"
            "scroll History 0.5\n"
            "press Confirm Origin\n"  // on the alignment page, which is not shown
            "wait dialog 0.2\n"
            "show\n"
            "tab Attic\n"  // 9
            "show\n");
    EXPECT_THAT(
        printed[1],
        ElementsAre("press: nothing named \"Disconnect\" on the visible page; \"show\" lists what is there"));
    EXPECT_THAT(printed[2], ElementsAre("select: \"Connect\" is a button (\"press\" it), not a text field"));
    EXPECT_THAT(printed[3],
                ElementsAre("press: \"Address\" is a text field (\"select\" it), not a button or toggle"));
    EXPECT_THAT(printed[4], ElementsAre("slide: \"Address\" is a text field (\"select\" it), not a slider"));
    EXPECT_THAT(
        printed[5],
        ElementsAre("scroll: nothing named \"History\" on the visible page; \"show\" lists what is there"));
    EXPECT_THAT(printed[6], ElementsAre(HasSubstr("nothing named \"Confirm Origin\"")));
    EXPECT_THAT(printed[7], ElementsAre("wait: no dialog within 0.2 seconds"));
    EXPECT_EQ(printed[8], printed[0]);
    EXPECT_THAT(
        printed[9],
        ElementsAre("tab: no tab \"Attic\"; the tabs are Home, History, Bookmarks, Settings, Alignment"));
    EXPECT_EQ(printed[10], printed[0]);
}

TEST_F(MenuConsoleTest, ASettingChangedOnTheSettingsPageIsKeptAfterARestart) {
    const auto first =
        run("tab Settings\n"
            "press Linear\n"
            "press DepthSwitch\n"
            "select TimeoutField\n"
            "type 30\n"
            "type enter\n"
            "show\n");  // 6
    EXPECT_THAT(first[6], Contains("  tabs \"Home\" \"History\" \"Bookmarks\" \"Settings\" \"Alignment\"; "
                                   "current \"Settings\""));
    EXPECT_THAT(first[6], Contains("    field \"TimeoutField\" \"\" placeholder \"30\""))
        << "the field shows the value in force";

    const auto second =
        run("show\n"
            "tab settings\n"
            "show\n");
    EXPECT_THAT(second[0], Contains("  page \"Home\""));
    EXPECT_THAT(second[0], Contains(HasSubstr("current \"Home\"")));
    EXPECT_THAT(second[2],
                Contains("    toggles \"ColorSpaceToggles\" \"Gamma\" \"Linear\"; selected \"Linear\""));
    EXPECT_THAT(second[2], Contains("    toggle \"DepthSwitch\" \"Depth data\" on"));
    EXPECT_THAT(second[2], Contains("    field \"TimeoutField\" \"\" placeholder \"30\""));
    EXPECT_THAT(second[2], Contains("    toggles \"CodecToggles\" \"Auto\" \"H264\" \"H265\" \"AV1\" "
                                    "\"AV1_10Bit\" \"H265_10Bit\"; selected \"Auto\""));

    // The settings record holds the whole typed time-out, not the first key's.
    std::ifstream prefs(data_dir_.path() / "prefs.json");
    const std::string record((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_THAT(record, HasSubstr("\\\"ConnectionTimeout\\\":30,"));
    EXPECT_THAT(record, HasSubstr("\\\"ColorSpaceOfClient\\\":1,"));
    EXPECT_THAT(record, HasSubstr("\\\"ReceiveDepthData\\\":true,"));
}

}  // namespace

namespace {

// Shown again after each page and shift state, the keyboard's labels, page and shift agree: every letter
// of both cases can be typed into the emptied field.
TEST_F(MenuConsoleTest, TheKeyboardShownAgainTypesEveryLetterWhateverPageOrShiftItWasLeftIn) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (const std::string left_in : {"1:", "a", "aA", "1", "a#"}) {
        std::string commands = "select Address\ntype " + left_in + "\ntype enter\nselect Address\n";
        for (std::size_t i = 0; i < left_in.size(); ++i) {
            commands += "type backspace\n";
        }
        commands += "type " + letters + "\nshow\n";
        const auto printed = run(commands);
        for (std::size_t i = 0; i + 1 < printed.size(); ++i) {
            EXPECT_THAT(printed[i], IsEmpty()) << "left in \"" << left_in << "\", command " << i;
        }
        EXPECT_THAT(printed.back(), Contains("    field \"Address\" \"" + letters + "\" focused"))
            << "left in \"" << left_in << "\"";
    }
}

// The preview shows the text of the field the keyboard types into as soon as a command has selected it.
TEST_F(MenuConsoleTest, TheKeyboardsPreviewShowsTheSelectedFieldAtOnce) {
    const auto printed =
        run("select Address\n"
            "type 1.2\n"
            "type enter\n"
            "select Address\n"  // 3: selected again
            "show\n"
            "tab Bookmarks\n"
            "press Add Bookmark\n"
            "select bookmarks 0 address\n"
            "type 1.2.3.4\n"
            "select bookmarks 0 label\n"  // 9: from a field with text to an empty one
            "show\n");
    EXPECT_THAT(printed[4], Contains("Keyboard: typing into \"Address\", preview \"1.2\""));
    EXPECT_THAT(printed[10], Contains("Keyboard: typing into \"LabelInputField\", shift on, preview \"\""));
}

// Shown again on the page of symbols, the keys show that page: its symbols are typed as they show, and
// the letters after the key that turns back to them, with Shift.
TEST_F(MenuConsoleTest, TheKeysShownAgainShowThePageTheKeyboardIsOn) {
    const auto printed =
        run("select Address\n"
            "type 1:\n"  // ends on the page of symbols
            "type enter\n"
            "select Address\n"
            "show\n"  // 4
            "type [:]aB\n"
            "show\n");  // 6
    EXPECT_THAT(printed[4], Contains("Keyboard: typing into \"Address\", symbols, preview \"1:\""));
    EXPECT_THAT(printed[5], IsEmpty()) << "every key was typed as it showed";
    EXPECT_THAT(printed[6], Contains("    field \"Address\" \"1:[:]aB\" focused"));
}

// The codec toggles take one change a second; a press ignored for that shows the codec in force again,
// so the page never shows a codec the session would not use.
TEST_F(MenuConsoleTest, ACodecPressThatIsIgnoredLeavesTheCodecInForceSelected) {
    const auto printed =
        run("tab Settings\n"
            "press H265\n"  // 1: within the first second
            "show\n"
            "wait 1.1\n"
            "press H265\n"  // 4: taken
            "press AV1\n"   // 5: too soon after it
            "show\n");
    const auto codec = [](const char* selected) {
        return Contains(std::string("    toggles \"CodecToggles\" \"Auto\" \"H264\" \"H265\" \"AV1\" "
                                    "\"AV1_10Bit\" \"H265_10Bit\"; selected \"") +
                        selected + "\"");
    };
    EXPECT_THAT(printed[2], codec("Auto"));
    EXPECT_THAT(printed[6], codec("H265"));
    std::ifstream prefs(data_dir_.path() / "prefs.json");
    const std::string record((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_THAT(record, HasSubstr("\\\"CodecPreference\\\":2,"));
}

}  // namespace
