#include "console.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string_view>
#include <thread>

#include "platform/ui/text_label.h"
#include "support/player_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ParseWaitSecondsTest, TakesAnUnsignedFiniteNumberOfSecondsFromZeroToAnHour) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"0", 0.0},     {"1.5", 1.5}, {"3600", 3600.0}, {"1e3", 1000.0}, {".25", 0.25},
        {"3600.5", {}}, {"-1", {}},   {"-0", {}},       {"+1", {}},      {" 1", {}},
        {"1 ", {}},     {"1s", {}},   {"", {}},         {"inf", {}},     {"nan", {}},
    };
    for (const auto& [text, seconds] : cases) {
        EXPECT_EQ(app::parse_wait_seconds(text), seconds) << text;
    }
}

// Counts the frames the scene ran and whether it was told that the application quits.
class FrameCounter final : public engine::MonoBehaviour {
  public:
    void Update() override { ++frames; }
    void OnApplicationQuit() override { ++quits; }
    int frames = 0;
    int quits = 0;
};

// The console on a frame-stepping player, its commands coming through a pipe.
class ConsoleTest : public test_support::PlayerFixture {
  protected:
    ConsoleTest() {
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        read_end_ = fds[0];
        write_end_ = fds[1];
        counter_ = &create("Counter").add_component<FrameCounter>();
        input_ = std::make_unique<app::ConsoleInput>(read_end_, true);
        console_ = std::make_unique<app::Console>(player(), *input_, out_);
    }
    ~ConsoleTest() override { close_input(); }

    void send(const std::string& text) {
        ASSERT_EQ(::write(write_end_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void close_input() {
        if (write_end_ >= 0) {
            ::close(write_end_);
            write_end_ = -1;
        }
    }
    // Runs the console over everything sent, then the end of input.
    void run(const std::string& text) {
        send(text);
        close_input();
        console_->run();
    }

    int read_end_ = -1;
    int write_end_ = -1;
    FrameCounter* counter_ = nullptr;
    std::ostringstream out_;
    std::unique_ptr<app::ConsoleInput> input_;
    std::unique_ptr<app::Console> console_;
};

TEST_F(ConsoleTest, WaitRunsTheScenesFramesForThatLongByTheFixedClock) {
    run("wait 1\n");
    // Two unchanged frames before the command, 72 for the second at 72 frames a second, two after it.
    EXPECT_EQ(counter_->frames, 2 + 72 + 2);
    EXPECT_EQ(out_.str(), "> wait 1\n");
}

TEST_F(ConsoleTest, EveryCommandIsFollowedByFramesUntilTwoInARowChangeNothing) {
    std::vector<int> seen;
    console_->commands().add({"frames", "", "how many frames ran", [&](const app::CommandArguments&) {
                                  seen.push_back(counter_->frames);
                                  return app::CommandOutcome::done();
                              }});
    run("frames\nframes\nwait 0\nframes\n");
    EXPECT_THAT(seen, ElementsAre(2, 4, 8));
}

TEST_F(ConsoleTest, QuitTellsTheSceneOnceAndLaterLinesAreNotRun) {
    int later = 0;
    console_->commands().add({"later", "", "", [&](const app::CommandArguments&) {
                                  ++later;
                                  return app::CommandOutcome::done();
                              }});
    run("quit\nlater\n");
    EXPECT_EQ(counter_->quits, 1);
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(player().quit_requested());
    EXPECT_EQ(out_.str(), "> quit\n");
}

TEST_F(ConsoleTest, EndOfInputQuitsAsQuitDoesAndALastLineWithoutLineFeedStillRuns) {
    run("wait 0.5");
    EXPECT_EQ(counter_->quits, 1);
    EXPECT_EQ(counter_->frames, 2 + 36 + 2);
}

TEST_F(ConsoleTest, WhileNothingArrivesTheSceneKeepsRunning) {
    std::thread writer;
    // The console runs frames until the line comes; the fixed clock makes them fast, so it comes late in
    // frames but still ends the run.
    writer = std::thread([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        send("quit\n");
    });
    console_->run();
    writer.join();
    EXPECT_GT(counter_->frames, 1);
    EXPECT_EQ(counter_->quits, 1);
}

TEST_F(ConsoleTest, LinesNotUnderstoodAreReportedAndTheRunGoesOn) {
    run("jump\n# a comment\n\nwait soon\nwait -1\nwait 0.1\n");
    EXPECT_EQ(out_.str(),
              "> jump\n"
              "Unknown command \"jump\"; \"help\" lists the commands.\n"
              "> wait soon\n"
              "wait: SECONDS must be a number from 0 to 3600, such as 1.5\n"
              "> wait -1\n"
              "wait: SECONDS must be a number from 0 to 3600, such as 1.5\n"
              "> wait 0.1\n");
    // Refused waits ran no frames of their own: two first frames, two after each command, 8 for the wait.
    EXPECT_EQ(counter_->frames, 2 + 4 * 2 + 8);
}

// Takes something in at the end of one frame and shows it in its label in the next frame's update, as the
// keyboard binds a field and then previews its text.
class LateLabel final : public engine::MonoBehaviour {
  public:
    void Update() override {
        if (taken) {
            label->set_text("shown");
        }
    }
    engine::Routine Take() {
        co_await engine::EndOfFrame{};
        taken = true;
    }
    ui::TextLabel* label = nullptr;
    bool taken = false;
};

TEST_F(ConsoleTest, TheNextCommandMeetsWhatTheLastOneStartedShown) {
    auto& object = create("Late");
    auto& late = object.add_component<LateLabel>();
    late.label = &object.add_component<ui::TextLabel>();
    std::string seen;
    console_->commands().add({"take", "", "", [&](const app::CommandArguments&) {
                                  late.start_coroutine(late.Take());
                                  return app::CommandOutcome::done();
                              }});
    console_->commands().add({"look", "", "", [&](const app::CommandArguments&) {
                                  seen = late.label->text();
                                  return app::CommandOutcome::done();
                              }});
    run("take\nlook\n");
    EXPECT_EQ(seen, "shown");
}

TEST_F(ConsoleTest, HelpListsTheCommandsWithTheirForms) {
    run("help\n");
    const auto text = out_.str();
    EXPECT_THAT(text, HasSubstr("  help  "));
    EXPECT_THAT(text, HasSubstr("  quit  "));
    EXPECT_THAT(text, HasSubstr("  wait SECONDS  let the scene run for SECONDS seconds\n"));
}

// A line past the limit is answered once and skipped to its end, however it arrives; the lines around it
// run as usual, and a line at the limit is still a line.
struct LongLineCase {
    std::string name;
    std::string input;
    std::string out;
};

// Names the case in test listings, in place of a dump of its bytes.
void PrintTo(const LongLineCase& c, std::ostream* out) {
    *out << c.name;
}

class ConsoleLongLineTest : public ConsoleTest, public ::testing::WithParamInterface<LongLineCase> {};

TEST_P(ConsoleLongLineTest, IsAnsweredOnceAndSkippedToItsEnd) {
    // More than a pipe holds: written while the console reads.
    std::thread writer([this] {
        std::string_view rest = GetParam().input;
        while (!rest.empty()) {
            const auto count = ::write(write_end_, rest.data(), rest.size());
            if (count <= 0) {
                break;
            }
            rest.remove_prefix(static_cast<std::size_t>(count));
        }
        close_input();
    });
    console_->run();
    writer.join();
    EXPECT_EQ(out_.str(), GetParam().out);
    EXPECT_EQ(counter_->quits, 1);
}

const std::size_t kLimit = app::ConsoleInput::kMaxLineBytes;
const std::string kAnswer = app::line_too_long() + "\n";

TEST(LineTooLongTest, NamesTheLimitInKibibytes) {
    EXPECT_EQ(app::line_too_long(), "Line longer than 64 KiB: skipped to its end, nothing done.");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleLongLineTest,
    ::testing::Values(
        LongLineCase{"OneByteOver", std::string(kLimit + 1, 'x') + "\nwait 0\n", kAnswer + "> wait 0\n"},
        LongLineCase{"FarOverWithItsLineFeed", std::string(5 * kLimit, 'x') + "\r\nwait 0\n",
                     kAnswer + "> wait 0\n"},
        LongLineCase{"OverAtTheEndOfInput", "wait 0\n" + std::string(3 * kLimit, 'x'),
                     "> wait 0\n" + kAnswer},
        LongLineCase{"TwoInARow",
                     std::string(2 * kLimit, 'x') + "\n" + std::string(2 * kLimit, '\0') + "\nquit\n",
                     kAnswer + kAnswer + "> quit\n"},
        // A comment of exactly the limit is a line like any other, and skipped as comments are.
        LongLineCase{"AtTheLimit", "#" + std::string(kLimit - 1, 'x') + "\nwait 0\n", "> wait 0\n"},
        LongLineCase{"ManyShortLines", std::string(20000, '\n') + "wait 0\n", "> wait 0\n"}),
    [](const ::testing::TestParamInfo<LongLineCase>& param_info) { return param_info.param.name; });

// The console on a terminal: a pseudo-terminal in raw mode, so that a line of any length reaches it whole.
class ConsoleTerminalTest : public test_support::PlayerFixture {
  protected:
    ConsoleTerminalTest() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        EXPECT_GE(master_, 0);
        EXPECT_EQ(::grantpt(master_), 0);
        EXPECT_EQ(::unlockpt(master_), 0);
        const int terminal = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        EXPECT_GE(terminal, 0);
        termios mode{};
        EXPECT_EQ(::tcgetattr(terminal, &mode), 0);
        ::cfmakeraw(&mode);
        EXPECT_EQ(::tcsetattr(terminal, TCSANOW, &mode), 0);
        input_ = std::make_unique<app::ConsoleInput>(terminal, true);
        console_ = std::make_unique<app::Console>(player(), *input_, out_);
    }
    ~ConsoleTerminalTest() override {
        console_.reset();
        input_.reset();
        ::close(master_);
    }

    // Types the text while the console runs, until a command quits it.
    void run(const std::string& text) {
        std::thread typist([this, text] {
            std::string_view rest = text;
            while (!rest.empty()) {
                const auto count = ::write(master_, rest.data(), rest.size());
                if (count <= 0) {
                    break;
                }
                rest.remove_prefix(static_cast<std::size_t>(count));
            }
        });
        console_->run();
        typist.join();
    }

    int master_ = -1;
    std::ostringstream out_;
    std::unique_ptr<app::ConsoleInput> input_;
    std::unique_ptr<app::Console> console_;
};

// A terminal echoes what is typed, so no transcript; the prompt comes back after every answer.
TEST_F(ConsoleTerminalTest, TheUserIsPromptedAgainAfterALineTooLong) {
    ASSERT_TRUE(input_->is_terminal());
    run(std::string(kLimit + 1, 'x') + "\nquit\n");
    EXPECT_EQ(out_.str(), "> " + kAnswer + "> ");
    EXPECT_TRUE(player().quit_requested());
}

}  // namespace
