// Long server lists and the console's pace, through the real program's console on a pipe: every entry is
// reached through the lists' page controls, normal use writes nothing to standard error, and a command
// straight after another meets the scene as the first one left it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "client_process.h"
#include "data_file_reader.h"
#include "sample_server_process.h"
#include "support/temp_dir.h"

namespace {

using test_support::lines_of;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

class ListPagesTest : public ::testing::Test {
  protected:
    // Entry i connected i minutes after midnight, so the newest is the last; every fifth is bookmarked
    // unless `bookmarked` says which are. `server`, when given, is the address of entry `at`.
    void write_history(int entries, const std::string& server = {}, int at = -1,
                       const std::function<bool(int)>& bookmarked = {}) const {
        std::string history = R"({"entries":[)";
        for (int i = 0; i < entries; ++i) {
            std::string address = fmt::format("10.0.{}.{}", i / 200, i % 200 + 1);
            std::uint32_t port = 9000;
            if (i == at) {
                address = server.substr(0, server.find(':'));
                port = static_cast<std::uint32_t>(std::stoul(server.substr(server.find(':') + 1)));
            }
            history += fmt::format(
                R"({}{{"key":{},"value":{{"ID":{},"Address":"{}","Port":{},"Label":"Server {}",)"
                R"("LastConnection":20240101{:02}{:02}00000,"IsBookmarked":{},"IsTrackedInHistory":true}}}})",
                i == 0 ? "" : ",", i + 1, i + 1, address, port, i, i / 60, i % 60,
                (bookmarked ? bookmarked(i) : i % 5 == 0) ? "true" : "false");
        }
        history += "]}";
        test_support::write_data_file(data_dir_ / "data.tevrin", history);
    }

    test_support::ClientRun console(const std::string& input) const {
        return test_support::run_client({"--data-dir", data_dir_.path().string(), "--session-seconds", "1"},
                                        input, 120);
    }

    // The labels of the list's items that show prints, in order.
    static std::vector<std::string> labels_shown(const std::string& out, const std::string& list) {
        std::vector<std::string> labels;
        const std::regex item(" *" + list + " [0-9]+: label \"([^\"]*)\".*");
        for (const std::string& line : lines_of(out)) {
            std::smatch match;
            if (std::regex_match(line, match, item)) {
                labels.push_back(match[1]);
            }
        }
        return labels;
    }

    test_support::TempDir data_dir_;
};

// Deleting a bookmarked entry from the history only stops tracking it: the page and its count leave it out
// at once, as they do for an entry the store drops.
TEST_F(ListPagesTest, AnEntryNoLongerTrackedLeavesThePageItWasOn) {
    for (const bool bookmarked : {true, false}) {
        write_history(120, {}, -1, [bookmarked](int) { return bookmarked; });
        const auto run =
            console("tab History\npress HistoryNext\npress history 60 delete\npress Yes\nshow\nquit\n");
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_THAT(lines_of(run.out),
                    Contains(MatchesRegex(" *list \"history\": 50 items, 50-99 of 119 \\(page 2 of 3\\)")))
            << "bookmarked " << bookmarked << "\n"
            << run.out;
        const auto labels = labels_shown(run.out, "history");
        EXPECT_EQ(std::count(labels.begin(), labels.end(), "Server 59"), 0) << "bookmarked " << bookmarked;
    }
}

TEST_F(ListPagesTest, EveryEntryIsReachedPageByPageNewestFirst) {
    write_history(120);
    std::string input = "tab History\nshow\n";
    for (int page = 1; page < 3; ++page) {
        input += "press HistoryNext\nshow\n";
    }
    // Past the last page the next control is off; the previous one goes back.
    input += "press HistoryNext\npress HistoryPrevious\nshow\nquit\n";
    const auto run = console(input);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");

    // Pages 1, 2 and 3, then page 2 again.
    std::vector<std::string> expected;
    for (int i = 119; i >= 0; --i) {
        expected.push_back("Server " + std::to_string(i));
    }
    for (int i = 69; i >= 20; --i) {
        expected.push_back("Server " + std::to_string(i));
    }
    EXPECT_THAT(labels_shown(run.out, "history"), ElementsAreArray(expected));
    const auto lines = lines_of(run.out);
    for (const char* page : {"0-49 of 120 \\(page 1 of 3\\)", "50-99 of 120 \\(page 2 of 3\\)",
                             "100-119 of 120 \\(page 3 of 3\\)"}) {
        EXPECT_THAT(lines, Contains(MatchesRegex(std::string(" *list \"history\": [0-9]+ items, ") + page)));
    }
    EXPECT_THAT(lines, Contains(MatchesRegex(" *button \"HistoryNext\" \"Next\" disabled")));
    EXPECT_THAT(lines, Contains("press: \"HistoryNext\" is disabled; nothing pressed"));
}

TEST_F(ListPagesTest, AConnectFromTheThirdPageMovesTheEntryToTheTopOfTheFirst) {
    test_support::SampleServerProcess server;
    write_history(120, server.address(), 14);  // newest first: item 105 on the third page
    const auto run = console(
        "tab History\npress HistoryNext\npress HistoryNext\npress history 105 connect\nwait dialog 60\n"
        "show\npress OK\ntab History\nshow\nquit\n");
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    // The camera settings warn once while the session has the display; the list itself says nothing.
    EXPECT_THAT(run.err, Not(HasSubstr("prematurely detached")));
    const auto lines = lines_of(run.out);
    EXPECT_THAT(lines, Contains(HasSubstr("Dialog \"Disconnected\"")));
    EXPECT_THAT(lines, Contains(MatchesRegex(" *list \"history\": 50 items, 0-49 of 120 \\(page 1 of 3\\)")));
    const auto labels = labels_shown(run.out, "history");
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels[0], "Server 14");
    EXPECT_EQ(labels[1], "Server 119");
    // Back from the session the panel follows the user until the dialog is confirmed, and its toggle
    // says so.
    EXPECT_THAT(lines, Contains(HasSubstr("far mode, following you")));
    EXPECT_THAT(lines, Contains(MatchesRegex(" *toggle \"Follow Me\" \"Follow me\" on")));
    EXPECT_EQ(server.finish(), 0) << server.output();
}

TEST_F(ListPagesTest, NormalUseOfALongListWritesNothingToStandardError) {
    write_history(60);
    const auto run = console(
        "tab History\npress history 1 delete\npress Yes\npress history 2 star\nselect history 2 label\n"
        "type Lab\ntype enter\npress history 2 apply\npress HistoryNext\npress HistoryPrevious\n"
        "tab Bookmarks\npress bookmarks 0 edit\nselect bookmarks 0 label\ntype Lab2\ntype enter\n"
        "press bookmarks 0 apply\npress bookmarks 11 delete\npress Yes\ntab History\npress HistoryNext\n"
        "press history 55 delete\npress Yes\nshow\nquit\n");
    EXPECT_EQ(run.exit_code, 0) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(lines_of(run.out), Not(Contains(MatchesRegex("(press|select|type|tab): .*")))) << run.out;
    // The second page after the deletions (the unbookmarked entry lost its label with its bookmark).
    EXPECT_THAT(labels_shown(run.out, "history"),
                ElementsAreArray({"Server 8", "Server 7", "Server 6", "", "Server 4", "Server 2", "Server 1",
                                  "Server 0"}));
}

// A part pressed where it shows whole leaves the list where it is; one cut by the view's edge is brought in.
TEST_F(ListPagesTest, AListIsDraggedOnlyForAPartOutOfView) {
    write_history(60);
    const auto run = console(
        "tab History\nscroll HistoryList 0.5\npress history 25 star\nshow\npress history 27 "
        "star\nshow\nquit\n");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_THAT(lines_of(run.out), Not(Contains(MatchesRegex("(press|scroll): .*")))) << run.out;
    std::vector<float> positions;
    const std::regex scroll(" *scroll \"HistoryList\" ([0-9.]+)");
    for (const std::string& line : lines_of(run.out)) {
        std::smatch match;
        if (std::regex_match(line, match, scroll)) {
            positions.push_back(std::stof(match[1]));
        }
    }
    ASSERT_EQ(positions.size(), 2u) << run.out;
    EXPECT_FLOAT_EQ(positions[0], 0.5f) << "history 25 showed whole";
    EXPECT_LT(positions[1], 0.5f) << "history 27 lay below the view";
}

// The second page's items are the first page's, reused: starring and unstarring one shows the caption of
// its new entry, and the list finds every item it takes back as it left it.
TEST_F(ListPagesTest, TheStarOfAReusedItemShowsTheCaptionOfItsEntry) {
    write_history(60);  // the second page: Server 9 (not bookmarked) first, Server 5 (bookmarked) fifth
    const auto run = console(
        "tab History\npress HistoryNext\npress history 50 star\npress history 50 apply\n"
        "press history 54 star\npress Yes\nshow\npress HistoryPrevious\npress HistoryNext\nshow\nquit\n");
    EXPECT_EQ(run.exit_code, 0) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(run.err, Not(HasSubstr("prematurely detached")));
    std::vector<std::string> stars;
    const std::regex item(" *history (50|54): .* star \"([a-z ]+)\";.*");
    for (const std::string& line : lines_of(run.out)) {
        std::smatch match;
        if (std::regex_match(line, match, item)) {
            stars.push_back(std::string(match[1]) + " " + std::string(match[2]));
        }
    }
    // Both shows: the page as the presses left it, and again after a turn to the first page and back.
    EXPECT_THAT(stars, ElementsAreArray(
                           {"50 bookmarked", "54 not bookmarked", "50 bookmarked", "54 not bookmarked"}));
}

// An edit that moves a bookmark onto the address of an entry kept in the history only bookmarks that
// entry; the list turns to the page where it lands, past the first.
TEST_F(ListPagesTest, ABookmarkThatLandsPastTheFirstPageBringsItsPageIntoView) {
    write_history(60, {}, -1, [](int i) { return i != 5; });  // all but Server 5, at 10.0.0.6:9000
    std::string input = "tab Bookmarks\npress bookmarks 0 edit\nselect bookmarks 0 address\n";
    for (int i = 0; i < 6; ++i) {
        input += "type backspace\n";  // "10.0.0.60:9000" becomes "10.0.0.6"
    }
    input += "type :9000\ntype enter\npress bookmarks 0 apply\nshow\nquit\n";
    const auto run = console(input);
    EXPECT_EQ(run.exit_code, 0) << run.out;
    EXPECT_EQ(run.err, "");
    const auto lines = lines_of(run.out);
    EXPECT_THAT(lines, Contains(MatchesRegex(" *list \"bookmarks\": 9 items, 50-58 of 59 \\(page 2 of 2\\)")))
        << run.out;
    EXPECT_THAT(
        lines,
        Contains(MatchesRegex(" *bookmarks 53: label \"Server 59\", address \"10\\.0\\.0\\.6:9000\".*")));
}

// Each page's first command at once after its tab, and a show that sees what the tab brought up.
TEST_F(ListPagesTest, ACommandStraightAfterATabMeetsThePageLaidOut) {
    write_history(60);
    struct Case {
        const char* tab;
        const char* command;
        const char* shown;  // a line the command's effect leaves in show
    };
    const Case cases[] = {
        {"Home", "select Address", "Keyboard: typing into \"Address\".*"},
        {"History", "press history 1 delete", "Dialog \"Stop Tracking Confirmation\".*"},
        {"Bookmarks", "press bookmarks 1 edit", " *bookmarks 1: .*; fields label address"},
        {"Settings", "press Linear",
         " *toggles \"ColorSpaceToggles\" \"Gamma\" \"Linear\"; selected \"Linear\""},
        {"Alignment", "press Place Origin", "Alignment: Placing; .*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        const std::string other = std::string(c.tab) == "Home" ? "Settings" : "Home";
        const auto run = console("tab " + other + "\ntab " + c.tab + "\n" + c.command + "\nshow\nquit\n");
        EXPECT_EQ(run.exit_code, 0);
        const auto lines = lines_of(run.out);
        EXPECT_THAT(lines, Not(Contains(HasSubstr("nothing pressed")))) << run.out;
        EXPECT_THAT(lines, Contains(MatchesRegex(c.shown))) << run.out;
    }
    // The list's scroll slider is up in the show straight after the tab.
    const auto run = console("tab History\nshow\nquit\n");
    EXPECT_THAT(lines_of(run.out), Contains(MatchesRegex(" *slider \"HistoryScroll\" 1.00")));
}

TEST_F(ListPagesTest, FocusLostAndBackGlidesThePanelInFrontOfTheUser) {
    const auto run =
        console("wait 1\nlook 40 0\nshow\nfocus lost\nwait 1\nshow\nfocus back\nwait 1\nshow\nquit\n");
    EXPECT_EQ(run.exit_code, 0);
    std::vector<std::string> panel;
    for (const std::string& line : lines_of(run.out)) {
        if (line.starts_with("Menu panel:")) {
            panel.push_back(line);
        }
    }
    ASSERT_EQ(panel.size(), 3u) << run.out;
    EXPECT_THAT(panel[0], HasSubstr("1.50 m away, 40° to the left"));
    EXPECT_THAT(panel[1], HasSubstr("40° to the left"));  // in the background nothing moves
    EXPECT_THAT(panel[2], HasSubstr("1.50 m away, straight ahead"));
    EXPECT_THAT(lines_of(run.out), Contains("Focus lost: the application is in the background."));
}

TEST_F(ListPagesTest, ControlCharactersAreEchoedAndQuotedEscaped) {
    const auto run =
        console(std::string("\x01\x02\x1b[A\nfocus \x7f\n\xc2\x9b"
                            "2J caf\xc3\xa9 \xe2\x82\xac\xc2\xa0\xf0\x9f\x98\x80\n\x9b"
                            "2J \xff\xfe\nquit\n"));
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.out.find('\x01'), std::string::npos);
    const auto lines = lines_of(run.out);
    EXPECT_THAT(lines, Contains("> \\x01\\x02\\x1b[A"));
    EXPECT_THAT(lines, Contains("Unknown command \"\\x01\\x02\\x1b[A\"; \"help\" lists the commands."));
    EXPECT_THAT(lines, Contains("> focus \\x7f"));
    // A C1 control is escaped; other characters beyond ASCII pass whole.
    EXPECT_EQ(run.out.find("\xc2\x9b"), std::string::npos);
    EXPECT_THAT(lines, Contains("> \\u009b2J caf\xc3\xa9 \xe2\x82\xac\xc2\xa0\xf0\x9f\x98\x80"));
    // Bytes that start no character (a raw 8-bit CSI, stray bytes) are shown escaped too.
    EXPECT_EQ(run.out.find('\x9b'), std::string::npos);
    EXPECT_THAT(lines, Contains("> \\x9b2J \\xff\\xfe"));
}

}  // namespace
