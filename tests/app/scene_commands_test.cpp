// The console's scene commands on the menu scene in a frame-stepping player: what the connection flow,
// the alignment page and the list and settings pages will bring (dialogs, toasts, sliders, lists) is
// put in place here by hand, and the commands reach it through the pointer.
#include "scene_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "client_scene.h"
#include "frontend/history/history_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "support/player_fixture.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Gives a test the whole client scene, a console over it and a text buffer for what the console
// prints. The tests drive it with run() and step() and then compare the buffer with the state of
// the scene itself, so that a command that prints the right answer without doing the work is
// caught.
class SceneCommandsTest : public test_support::PlayerFixture {
  protected:
    SceneCommandsTest() {
        // The write end is closed at once, so the console's input is a pipe at its end from the
        // first read on. Nothing can arrive by that way; the tests' commands come through run().
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        ::close(fds[1]);
        input_ = std::make_unique<app::ConsoleInput>(fds[0], true);
        // The console keeps writing to out_ between commands, which is how announcements of
        // dialogs and toasts get there without a command being run.
        console_ = std::make_unique<app::Console>(player(), *input_, out_);
        app::add_scene_commands(*console_, player(), scene_);
        // One frame runs before the test body, so a test starts on a scene that has been updated
        // once.
        step();
    }

    // One command as the console runs it: the line, then a frame. What it printed, and whether it did it.
    bool run(const std::string& line) {
        // Emptied before the command, so printed() holds what this command and the frame after it
        // wrote. Frames stepped later add to the same buffer until the next run().
        out_.str("");
        // The result is taken before the frame runs. A dialog that the command brings up is
        // announced in that frame, so its text can be in printed() even though the command itself
        // printed nothing.
        const bool done = console_->commands().run(line, out_);
        step();
        return done;
    }
    std::string printed() const { return out_.str(); }

    // The dialog comes from the scene's own handler, and its OK button counts into the caller's
    // variable by reference, so that variable has to live as long as the dialog can be pressed.
    // Cancel has no callback, and its presses are not counted.
    ui::Dialog& show_dialog(int& ok_presses) {
        ui::Dialog& dialog = *scene_.dialogs.handler->Get();
        dialog.set_header("Invalid IP Address")
            .set_body("Please enter a valid IP address to connect!")
            .set_positive("OK", [&ok_presses](const ui::DialogButtonEventArgs&) { ++ok_presses; })
            .set_negative("Cancel")
            .show();
        return dialog;
    }

    // Assembled as the program assembles it.
    const app::ClientScene client_{player(), app::ClientOptions{}};
    // These two references point into client_, which therefore has to stay declared above them.
    // Members are built in the order they are declared.
    const app::SceneServices& services_ = client_.services();
    const app::MenuScene& scene_ = client_.menu();
    // Declared before the console, which writes to it, so it is built first and destroyed after
    // the console. The same holds for input_, which the console is handed by reference.
    std::ostringstream out_;
    std::unique_ptr<app::ConsoleInput> input_;
    std::unique_ptr<app::Console> console_;
};

TEST_F(SceneCommandsTest, AnOpenDialogIsAnnouncedTakesEveryPressAndIsPressedByItsButtonsText) {
    int connect_presses = 0;
    // Counts clicks on the real button. A count of zero below shows that a refused press did not
    // reach it, which the refusal text alone would not prove.
    const auto connect_clicked = scene_.home.connect->clicked.connect([&] { ++connect_presses; });
    int ok_presses = 0;
    ui::Dialog& dialog = show_dialog(ok_presses);
    // Three frames pass with the dialog open. An announcement repeated in a later frame would make
    // the exact comparison below fail.
    step(3);
    const std::string announced =
        "Dialog \"Invalid IP Address\": \"Please enter a valid IP address to connect!\"; buttons \"OK\" "
        "\"Cancel\"\n";
    EXPECT_EQ(out_.str(), announced);  // once, as it appeared

    EXPECT_FALSE(run("press Connect"));
    EXPECT_EQ(printed(), "press: a dialog is open; press one of its buttons: \"OK\", \"Cancel\"\n");
    EXPECT_FALSE(run("select Address"));
    // The listing repeats the open dialog on request, though its one-time announcement has already
    // been made.
    EXPECT_TRUE(run("show"));
    EXPECT_THAT(printed(), HasSubstr(announced));
    EXPECT_EQ(connect_presses, 0);
    EXPECT_EQ(ok_presses, 0);

    // The button's text is "OK"; the lower-case word shows that names are matched without regard
    // to case.
    EXPECT_TRUE(run("press ok"));
    EXPECT_EQ(ok_presses, 1);
    EXPECT_FALSE(dialog.is_shown());
    EXPECT_EQ(scene_.dialogs.handler->ActiveDialog(), nullptr);
    EXPECT_TRUE(run("show"));
    EXPECT_THAT(printed(), Not(HasSubstr("Dialog")));
    // Connect now reaches the connection flow, which finds the address field empty.
    EXPECT_TRUE(run("press Connect"));
    EXPECT_EQ(connect_presses, 1);
    // The flow's dialog has an OK button and no Cancel, unlike the one from show_dialog(), so the
    // exact text tells them apart. It is in the buffer because run() steps a frame after the
    // press.
    EXPECT_EQ(printed(),
              "Dialog \"Invalid IP Address\": \"Please enter a valid IP address to connect!\"; "
              "buttons \"OK\"\n");
}

// A field typed into keeps the keyboard up, also when a session ends and its dialog comes: the dialog
// stands in front of the keyboard.
TEST_F(SceneCommandsTest, ADialogShownWhileTheKeyboardIsUpCanBePressed) {
    ASSERT_TRUE(run("select Address"));
    ASSERT_TRUE(run("type 1"));
    // Without the keyboard up, the press below would pass without testing what the dialog is meant
    // to stand in front of, so the test stops here if it is not.
    ASSERT_TRUE(scene_.keyboard->game_object().active_self());
    int ok_presses = 0;
    ui::Dialog& dialog = show_dialog(ok_presses);
    // Dialog and keyboard stay up together for sixty frames before the press, so the result does
    // not rest on the dialog's first frame alone.
    step(60);

    EXPECT_TRUE(run("press OK")) << printed();
    EXPECT_EQ(ok_presses, 1);
    EXPECT_FALSE(dialog.is_shown());
}

TEST_F(SceneCommandsTest, APressOnAControlBehindTheKeyboardPressesNothingAndSaysWhatIsInTheWay) {
    int connect_presses = 0;
    const auto connect_clicked = scene_.home.connect->clicked.connect([&] { ++connect_presses; });
    // Selecting the address field brings up the keyboard that is then moved into the way.
    ASSERT_TRUE(run("select Address"));
    // The user turned so that the keyboard stands between them and the Connect button.
    const engine::Vector3 button = scene_.home.connect->transform().position();
    const engine::Vector3 eye = scene_.camera->transform().position();
    // Half way from the button to the eye: with the button 2 in front of the eye, the keyboard's
    // position is 1 in front. The straight line from the eye to the button then goes through that
    // position.
    scene_.keyboard->transform().set_position(button + (eye - button) * 0.5f);

    EXPECT_FALSE(run("press Connect"));
    EXPECT_EQ(printed(), "press: \"Connect\" is behind \"Virtual Keyboard\"; nothing pressed\n");
    EXPECT_EQ(connect_presses, 0);
}

// The pool hands the dismissed dialog out again: within one frame, one dialog gives way to the next.
TEST_F(SceneCommandsTest, ADialogThatGivesWayToAnotherInOneFrameAnnouncesBoth) {
    // No run() is used in this test, so the buffer is not emptied and holds the announcements from
    // the start, in the order they came.
    int ok_presses = 0;
    show_dialog(ok_presses);
    step();
    // Taken while the first dialog is still open: no button press comes between the two, and no
    // frame runs without a dialog shown. A watcher that looked just for a change from no dialog to
    // a dialog would miss this one.
    scene_.dialogs.handler->Get()
        ->set_header("Disconnected")
        .set_body("The session has ended.")
        .set_positive("OK")
        .show();
    step();
    EXPECT_EQ(out_.str(),
              "Dialog \"Invalid IP Address\": \"Please enter a valid IP address to connect!\"; buttons "
              "\"OK\" \"Cancel\"\n"
              "Dialog \"Disconnected\": \"The session has ended.\"; buttons \"OK\"\n");
}

// Shows a dialog after some frames, as a session's end would.
class LateDialog final : public engine::MonoBehaviour {
  public:
    // An absolute count, compared with frames, and not a delay from when it is set. At 0 no dialog
    // comes, because the counter is already 1 at the first comparison.
    int frames_until_dialog = 0;
    engine::Ref<tevrin::DialogHandler> handler;
    int frames = 0;
    void Update() override {
        // The test for equality makes the dialog show once, in the frame that reaches the number.
        // In later frames the counter is past it, which the last waits of the test below depend
        // on.
        if (++frames == frames_until_dialog) {
            handler->Get()
                ->set_header("Disconnected")
                .set_body("The session has ended.")
                .set_positive("OK")
                .show();
        }
    }
};

TEST_F(SceneCommandsTest, WaitDialogRunsTheSceneUntilADialogShowsOrTheTimeIsUp) {
    auto& late = create("Late").add_component<LateDialog>();
    late.handler = scene_.dialogs.handler;
    // Added to the frames already run because the field is an absolute count. No frame has run
    // since the component was made, so the dialog comes in its 36th frame.
    late.frames_until_dialog = late.frames + 36;  // half a second at 72 frames a second
    ASSERT_TRUE(run("wait dialog 5"));
    EXPECT_THAT(printed(), HasSubstr("Dialog \"Disconnected\": \"The session has ended.\"; buttons \"OK\""));
    // Waiting out the whole 5 seconds would take 360 frames at that rate; fewer than 72 means that
    // the wait ended within the first second.
    EXPECT_LT(late.frames, 72);  // it stopped waiting when the dialog came

    const int before = late.frames;
    EXPECT_TRUE(run("wait dialog"));  // one is shown: nothing to wait for
    // One of the two frames allowed is the one run() steps after each command, which leaves at
    // most one to the wait itself.
    EXPECT_LE(late.frames - before, 2);
    ASSERT_TRUE(run("press OK"));
    // With the dialog pressed away and LateDialog past its number, nothing comes in the time
    // given, so the wait has to end by the clock and report failure.
    EXPECT_FALSE(run("wait dialog 0.5"));
    EXPECT_EQ(printed(), "wait: no dialog within 0.5 seconds\n");
    // A time that is not a number is refused.
    EXPECT_FALSE(run("wait dialog soon"));
}

TEST_F(SceneCommandsTest, ToastsArePrintedAsTheyAppearAndShown) {
    // Switched on by hand because the home page is showing.
    scene_.dialogs.toasts->set_enabled(true);  // as while the alignment page shows
    scene_.dialogs.toasts->ShowToast("Look at the floor around you", 3.0f, 0.0f);
    step();
    // No command has been run, so this line was printed by the frame alone. Asking for the listing
    // afterwards prints the toast a second time while it is still up.
    EXPECT_EQ(out_.str(), "Toast \"Look at the floor around you\"\n");
    ASSERT_TRUE(run("show"));
    EXPECT_THAT(printed(), HasSubstr("Toast \"Look at the floor around you\"\n"));
}

TEST_F(SceneCommandsTest, TheAlignmentPageRunsToastsWhileShownAndCancelsWhenHidden) {
    // Shown by hand until the tabs come.
    scene_.home.page->set_active(false);
    // Pages are swapped in the same order as a tab change would leave them: one off, one on. The
    // frame after it lets the page's components run before anything is pressed.
    scene_.alignment.page->set_active(true);
    step();
    ASSERT_TRUE(scene_.dialogs.toasts->enabled());
    ASSERT_TRUE(run("press Place Origin"));
    EXPECT_THAT(out_.str(), HasSubstr("Toast \"Look at the floor around you\"\n"));
    EXPECT_EQ(scene_.alignment.manager->AlignmentStatus(), tevrin::AlignmentManager::Status::Placing);

    scene_.alignment.page->set_active(false);
    scene_.home.page->set_active(true);
    // Checked with no frame in between, so hiding the page has to switch off the toasts and cancel
    // the placing at once, inside set_active().
    EXPECT_FALSE(scene_.dialogs.toasts->enabled());
    EXPECT_EQ(scene_.alignment.manager->AlignmentStatus(), tevrin::AlignmentManager::Status::NotSet);
}

// A hand's select presses the control its ray meets, as a pointer does; what it cannot do it refuses,
// pressing nothing.
TEST_F(SceneCommandsTest, TriggerPressesWhatTheHandsRayMeetsAndRefusesWhatItCannotDo) {
    ui::PressableButton& toggle = *scene_.panel.follow_toggle;
    const engine::Vector3 centre = toggle.game_object().get_component<ui::RectTransform>()->world_center();
    // The {} of fmt writes a float with as many digits as are needed to read the same value back,
    // so the ray is aimed at the exact centre of the toggle.
    const std::string aim_at_toggle = fmt::format("aim right {} {} {}", centre.x, centre.y, centre.z);
    ASSERT_TRUE(run(aim_at_toggle));
    ASSERT_TRUE(run("trigger right"));
    // A trigger that works is silent; just a refusal prints. The state of the toggle is the proof
    // that the press arrived.
    EXPECT_EQ(printed(), "");
    EXPECT_TRUE(toggle.is_toggled());

    struct Case {
        std::string before;
        std::string command;
        std::string answer;
    };
    // The cases build on each other and their order matters. The right hand stays aimed at the
    // toggle from above, so its last two refusals come from the hands being off and from the open
    // dialog, not from a ray that misses.
    const std::vector<Case> cases{
        {"", "trigger both", "trigger: HAND must be left or right\n"},
        {"aim left 0 0 -5", "trigger left", "trigger: the left hand's ray meets nothing; \"aim\" it first\n"},
        {"hands off", "trigger right",
         "trigger: the hands are not simulated; \"hands hand\" or \"hands controller\" first\n"},
        {"hands hand", "trigger right", "trigger: a dialog is open; press one of its buttons first\n"},
    };
    int ok_presses = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        if (!c.before.empty()) {
            ASSERT_TRUE(run(c.before));
        }
        // The dialog is opened after the hands are simulated again, so the last refusal can be put
        // down to the dialog.
        if (c.before == "hands hand") {
            show_dialog(ok_presses);
            step();
        }
        EXPECT_FALSE(run(c.command));
        EXPECT_EQ(printed(), c.answer);
        // The toggle was pressed on before the loop. One stray press from any case would flip it
        // off again.
        EXPECT_TRUE(toggle.is_toggled());
    }
    EXPECT_EQ(ok_presses, 0);
}

TEST_F(SceneCommandsTest, SlideAndScrollDragThroughThePointer) {
    engine::GameObject& page = *scene_.home.page;
    // Built under the home page, which is the page showing, so that the commands can find them by
    // name and the pointer can reach them.
    auto& level_object = create("Level", &page);
    level_object.add_component<ui::RectTransform>().set_size({0.2f, 0.02f});
    level_object.get_component<ui::RectTransform>()->set_anchored_position({0.0f, -0.1f});
    auto& level = level_object.add_component<ui::Slider>();
    auto& list_object = create("List", &page);
    auto& viewport = list_object.add_component<ui::RectTransform>();
    viewport.set_size({0.1f, 0.1f});
    viewport.set_anchored_position({0.2f, -0.05f});
    auto& list = list_object.add_component<ui::ScrollView>();
    auto& content = create("Content", &list_object).add_component<ui::RectTransform>();
    // The content is 0.5 high in a viewport of 0.1, which leaves 0.4 to scroll. Position 1 is the
    // top and 0 the bottom, so 0.1 means that the content has moved up by 0.9 * 0.4 = 0.36.
    content.set_size({0.1f, 0.5f});
    // The pivot is at the middle of the top edge, so the anchored position below places that edge:
    // 0.05 up is half the viewport's height of 0.1.
    content.set_pivot({0.5f, 1.0f});
    content.set_anchored_position({0.0f, 0.05f});  // its top at the viewport's top
    list.content = &content;
    step();

    // Both ends and values between them are visited in mixed order, so the handle is dragged in
    // both directions. The last value, 0.7, is what the checks after the loop rely on.
    for (const float value : {0.25f, 1.0f, 0.0f, 0.7f}) {
        ASSERT_TRUE(run("slide Level " + std::to_string(value))) << printed();
        EXPECT_NEAR(level.value(), value, 1e-3f);
    }
    // Outside the range 0 to 1 the command is refused and the slider keeps its value; it is not
    // moved to the nearest end.
    EXPECT_FALSE(run("slide Level 1.5"));
    EXPECT_NEAR(level.value(), 0.7f, 1e-3f);

    for (const float position : {0.0f, 0.5f, 1.0f, 0.1f}) {
        ASSERT_TRUE(run("scroll List " + std::to_string(position))) << printed();
        EXPECT_NEAR(list.vertical_normalized_position(), position, 1e-3f);
    }
    ASSERT_TRUE(run("show"));
    // The listing rounds to two decimals, which also hides the small error a drag may leave.
    EXPECT_THAT(printed(), HasSubstr("    slider \"Level\" 0.70\n"));
    EXPECT_THAT(printed(), HasSubstr("    scroll \"List\" 0.10\n"));
}

// Each list page's slider beside its list, through the scene's own handler: history entries are servers
// connected to, bookmarks servers kept under a label.
struct ListSliderCase {
    // Also the last part of the test's name, so it has to be unique among the cases and made of
    // letters, digits or underscores, as GoogleTest demands.
    std::string tab;
    std::string view;    // the list's scroll view
    std::string slider;  // its scroll slider
    // Chooses the kind of entry that add_servers() makes and which page's widgets view() and
    // slider() return. It has to agree with the three names above.
    bool bookmarks;
};

// Names the case in test listings, in place of a dump of its bytes.
void PrintTo(const ListSliderCase& c, std::ostream* out) {
    *out << c.tab;
}

// Runs the same checks on both list pages. Commands use the names in the parameter, while view()
// and slider() reach the same widgets directly, so each command's effect is measured on the widget
// itself.
class ListSliderTest : public SceneCommandsTest, public ::testing::WithParamInterface<ListSliderCase> {
  protected:
    // Two items fit the list's view; a third does not.
    std::vector<std::uint64_t> add_servers(int count) {
        std::vector<std::uint64_t> ids;
        for (int n = 0; n < count; ++n, ++added_) {
            const std::string address = "10.0.0." + std::to_string(added_ + 1);
            // A bookmark gets a label of its own, "Server 0" for the first. A history entry gets a
            // number that grows by one with each server, so the entries differ in it and their
            // order is settled.
            auto server =
                GetParam().bookmarks
                    ? std::make_shared<tevrin::HistoryElement>(address, 9000, 0, 0,
                                                               "Server " + std::to_string(added_))
                    : std::make_shared<tevrin::HistoryElement>(
                          address, 9000, 20260101120000000ULL + static_cast<std::uint64_t>(added_), 0, "");
            ids.push_back(server->ID);
            services_.history.historyDataSource->AddEntry(server);
        }
        // The IDs are in the order the servers were added; the tests remove entries by them.
        return ids;
    }
    ui::ScrollView& view() const {
        return GetParam().bookmarks ? *scene_.bookmarks.scroll : *scene_.history.scroll;
    }
    ui::Slider& slider() const {
        return GetParam().bookmarks ? *scene_.bookmarks.slider : *scene_.history.slider;
    }
    int added_ = 0;

    // Leaves out the indentation of the line. The value is passed as text with the two decimals
    // the listing prints, such as "0.30".
    std::string slider_line(const std::string& value) const {
        return "slider \"" + GetParam().slider + "\" " + value + "\n";
    }
};

TEST_P(ListSliderTest, ShowsInTheFrameAfterTheListOutgrowsItsViewAndHidesWhenItFitsAgain) {
    ASSERT_TRUE(run("tab " + GetParam().tab));
    const std::vector<std::uint64_t> ids = add_servers(2);
    // Two frames are given: one for the list to take up the new entries and one for the slider to
    // follow it.
    step(2);
    ASSERT_TRUE(run("show"));
    EXPECT_THAT(printed(), Not(HasSubstr("slider ")));
    // A slider that is not shown cannot be slid, although it exists in the scene.
    EXPECT_FALSE(run("slide " + GetParam().slider + " 0.5"));

    add_servers(1);
    step(2);
    ASSERT_TRUE(run("show"));
    EXPECT_THAT(printed(), HasSubstr(slider_line("1.00")));  // at the top, as the list
    EXPECT_THAT(printed(), HasSubstr("scroll \"" + GetParam().view + "\" 1.00\n"));

    // Removing one of three leaves two, which fit again. The slider's object itself has to go
    // inactive, not just drop out of the listing.
    services_.history.historyDataSource->RemoveEntry(ids[0]);
    step(2);
    EXPECT_FALSE(slider().game_object().active_self());
    ASSERT_TRUE(run("show"));
    EXPECT_THAT(printed(), Not(HasSubstr("slider ")));
    // The items the list keeps for reuse are no part of the page.
    EXPECT_THAT(printed(), Not(HasSubstr("Pool")));
}

TEST_P(ListSliderTest, SlidingScrollsTheListAndScrollingMovesTheSlider) {
    ASSERT_TRUE(run("tab " + GetParam().tab));
    // Six entries where two fit give the list a good distance to scroll, so the positions asked
    // for are well apart.
    add_servers(6);
    step(2);
    ASSERT_TRUE(slider().game_object().active_self());

    // Each value differs from the position before it, the first from the top where the list
    // starts, so no check can pass on a drag that did nothing.
    for (const float value : {0.25f, 0.0f, 1.0f}) {
        ASSERT_TRUE(run("slide " + GetParam().slider + " " + std::to_string(value))) << printed();
        EXPECT_NEAR(slider().value(), value, 1e-3f);
        EXPECT_NEAR(view().vertical_normalized_position(), value, 1e-3f);
    }
    // The same link tested from the other side: the list is dragged and the slider is read. The
    // loop above has left both at 1.0, so the first drag covers the whole range.
    for (const float position : {0.0f, 0.6f, 1.0f}) {
        ASSERT_TRUE(run("scroll " + GetParam().view + " " + std::to_string(position))) << printed();
        EXPECT_NEAR(view().vertical_normalized_position(), position, 1e-3f);
        EXPECT_NEAR(slider().value(), position, 1e-3f);
    }
    ASSERT_TRUE(run("scroll " + GetParam().view + " 0.3"));
    ASSERT_TRUE(run("show"));
    EXPECT_THAT(printed(), HasSubstr("scroll \"" + GetParam().view + "\" 0.30\n"));
    EXPECT_THAT(printed(), HasSubstr(slider_line("0.30")));
}

TEST_P(ListSliderTest, AListThatChangesWhileScrolledKeepsItsSliderOnItsPosition) {
    ASSERT_TRUE(run("tab " + GetParam().tab));
    std::vector<std::uint64_t> ids = add_servers(6);
    step(2);
    ASSERT_TRUE(run("scroll " + GetParam().view + " 0"));

    const std::vector<std::uint64_t> more = add_servers(3);
    ids.insert(ids.end(), more.begin(), more.end());
    step(3);
    // Six entries with two in view put the bottom four entries below the top; with nine it is
    // seven below. A list that keeps its offset is then about 3/7 above the bottom, near 0.43, and
    // a slider left at 0 would be wrong.
    EXPECT_GT(view().vertical_normalized_position(), 0.0f);
    EXPECT_NEAR(slider().value(), view().vertical_normalized_position(), 1e-3f);

    // Starts at the third entry and also covers those added later, which were appended to ids:
    // seven of nine go and two remain, few enough to fit.
    for (std::size_t n = 2; n < ids.size(); ++n) {
        services_.history.historyDataSource->RemoveEntry(ids[n]);
    }
    step(3);
    EXPECT_FALSE(slider().game_object().active_self());
    EXPECT_NEAR(view().vertical_normalized_position(), 1.0f, 1e-3f);
    // The items left are back in the view, from its top.
    const auto* content = view().content.get();
    const auto* viewport = view().game_object().get_component<ui::RectTransform>();
    // The content's top is measured from its pivot, so adding the anchored position gives the edge
    // in the viewport's space. This checks where the items really are, since a list that shrank
    // while scrolled could report the top and still have its content out of view.
    EXPECT_NEAR(content->anchored_position().y + content->top(), viewport->top(), 1e-4f);
}

// The controller scrolls the bookmarks list to the new blank bookmark at its bottom; the slider follows.
TEST_F(SceneCommandsTest, AddingABookmarkScrollsTheListToItsBottomAndTheSliderFollows) {
    // Four bookmarks are more than fit, so the list can scroll before the new one is added.
    for (int n = 0; n < 4; ++n) {
        services_.history.historyDataSource->AddEntry(std::make_shared<tevrin::HistoryElement>(
            "10.0.1." + std::to_string(n + 1), 9000, 0, 0, "Kept " + std::to_string(n)));
    }
    ASSERT_TRUE(run("tab Bookmarks"));
    step();
    // Sent to the top first, so that ending at the bottom is the work of the button. The next line
    // makes sure that the slider started there too.
    ASSERT_TRUE(run("scroll BookmarksList 1"));
    ASSERT_NEAR(scene_.bookmarks.slider->value(), 1.0f, 1e-3f);

    ASSERT_TRUE(run("press Add Bookmark")) << printed();
    step();
    EXPECT_NEAR(scene_.bookmarks.scroll->vertical_normalized_position(), 0.0f, 1e-3f);
    EXPECT_NEAR(scene_.bookmarks.slider->value(), 0.0f, 1e-3f);
    ASSERT_TRUE(run("show"));
    EXPECT_THAT(printed(), HasSubstr("slider \"BookmarksScroll\" 0.00\n"));
}

// Runs each ListSliderTest case twice, once per page, with the tab as the ending of the test's
// name, such as "/History".
INSTANTIATE_TEST_SUITE_P(BothLists, ListSliderTest,
                         ::testing::Values(ListSliderCase{"History", "HistoryList", "HistoryScroll", false},
                                           ListSliderCase{"Bookmarks", "BookmarksList", "BookmarksScroll",
                                                          true}),
                         [](const auto& param_info) { return param_info.param.tab; });

}  // namespace

namespace {

// Adds a view of which pages are active, read from the page handler and not from what the console
// prints, so the two can be checked against each other.
class TabCommandTest : public SceneCommandsTest {
  protected:
    // Which of the five pages show, in tab order.
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (int index = 0; index < 5; ++index) {
            const engine::GameObject* page = scene_.pages.handler->Page(index);
            // A missing page counts as one that is not shown, so a gap fails the comparison and
            // does not crash the test.
            out.push_back(page != nullptr && page->active_self());
        }
        return out;
    }
};

TEST_F(TabCommandTest, EveryPageIsUnderThePanelBehindItsTabWithTheHomePageFirst) {
    ASSERT_EQ(scene_.pages.handler->PageCount(), 5u);
    // Written in tab order: the index here is the index the page handler uses, which the loop
    // below compares object by object.
    const std::vector<engine::Ref<engine::GameObject>> built{scene_.home.page, scene_.history.page,
                                                             scene_.bookmarks.page, scene_.settings.page,
                                                             scene_.alignment.page};
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(scene_.pages.handler->Page(index), built[static_cast<std::size_t>(index)]) << index;
        EXPECT_EQ(built[static_cast<std::size_t>(index)]->parent(), scene_.panel.pages);
    }
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false}));
    ASSERT_TRUE(run("show"));
    EXPECT_THAT(printed(), HasSubstr("  tabs \"Home\" \"History\" \"Bookmarks\" \"Settings\" \"Alignment\"; "
                                     "current \"Home\"\n  tab pictures \"Home\" \"HomeIcon\", "));
    EXPECT_THAT(printed(), HasSubstr("  page \"Home\"\n"));
}

TEST_F(TabCommandTest, ATabPressedByItsNameShowsItsPageOnly) {
    // The home page shows at the start and comes last here, so each case has to change the page.
    // The mixed capitals show that case does not matter.
    const std::vector<std::pair<std::string, int>> cases{
        {"Settings", 3}, {"alignment", 4}, {"History", 1}, {"BOOKMARKS", 2}, {"Home", 0}};
    for (const auto& [name, index] : cases) {
        ASSERT_TRUE(run("tab " + name)) << printed();
        std::vector<bool> expected(5, false);
        expected[static_cast<std::size_t>(index)] = true;
        EXPECT_EQ(shown(), expected) << name;
        ASSERT_TRUE(run("show"));
        // The title is taken from the tab's own entry because the listing prints it as written
        // there: "tab alignment" has to show "Alignment".
        const std::string title = scene_.pages.source->tabsInfo[static_cast<std::size_t>(index)].name;
        EXPECT_THAT(printed(), HasSubstr("; current \"" + title + "\"\n"));
        EXPECT_THAT(printed(), HasSubstr("  page \"" + title + "\"\n"));
        // Looks for a second page line after the start of the first. With no page line at all,
        // npos + 1 would wrap to 0 and this check would still pass, so it needs the one above it,
        // which finds the first.
        EXPECT_EQ(printed().find("  page \"", printed().find("  page \"") + 1), std::string::npos)
            << "one page at a time";
    }
}

TEST_F(TabCommandTest, TheSettingsPageShowsEachControlWithItsState) {
    ASSERT_TRUE(run("tab Settings"));
    ASSERT_TRUE(run("show"));
    // Kept as a copy because the next run() empties the buffer.
    const std::string page = printed();
    EXPECT_THAT(page, HasSubstr("    label \"DefaultPortCaption\" \"Default port\"\n"
                                "    field \"DefaultPortField\" \"\" placeholder \"9999\"\n"));
    EXPECT_THAT(page,
                HasSubstr("    toggles \"BandwidthToggles\" \"Low\" (20000 kbps) \"Medium\" (36000 kbps) "
                          "\"High\" (50000 kbps) \"Advanced\"; selected \"Medium\"\n"));
    EXPECT_THAT(page,
                HasSubstr("    toggles \"ColorSpaceToggles\" \"Gamma\" \"Linear\"; selected \"Gamma\"\n"));
    EXPECT_THAT(page, HasSubstr("    toggle \"DepthSwitch\" \"Depth data\" off\n"));
    EXPECT_THAT(page, Not(HasSubstr("CustomBandwidthField"))) << "shown only while its switch is on";

    ASSERT_TRUE(run("press Linear"));
    ASSERT_TRUE(run("press DepthSwitch"));
    ASSERT_TRUE(run("press CustomBandwidthSwitch"));
    ASSERT_TRUE(run("show"));
    EXPECT_THAT(printed(), HasSubstr("\"Linear\"; selected \"Linear\"\n"));
    EXPECT_THAT(printed(), HasSubstr("    toggle \"DepthSwitch\" \"Depth data\" on\n"));
    // The field appears once its switch is on. Its placeholder is the same figure as that of
    // "Medium", the choice selected at the start.
    EXPECT_THAT(printed(), HasSubstr("    field \"CustomBandwidthField\" \"\" placeholder \"36000\"\n"));
    // Read from the data source as well as from the listing: a control that changed its look
    // without storing the setting would pass the checks above.
    EXPECT_EQ(services_.settings.settingsDataSource->CurrentSettings()->ColorSpaceOfClient,
              tevrin::ColorSpaceSetting::Linear);
    EXPECT_TRUE(services_.settings.settingsDataSource->CurrentSettings()->ReceiveDepthData);

    // The near/far switch is the panel's: it shows the mode the panel is in.
    ASSERT_TRUE(run("press NearInteractionSwitch"));
    EXPECT_TRUE(scene_.panel.view_mode->NearInteractionModeEnabled());
    EXPECT_TRUE(scene_.settings.parts.nearInteractionSwitch->is_toggled());
}

TEST_F(TabCommandTest, SettingsFieldsAreTypedOnTheKeyboard) {
    ASSERT_TRUE(run("tab Settings"));
    ASSERT_TRUE(run("select DefaultPortField"));
    ASSERT_TRUE(run("type 9011"));
    // The stored port is compared after enter has been typed, as a number and not as the field's
    // text.
    ASSERT_TRUE(run("type enter"));
    EXPECT_EQ(services_.settings.settingsDataSource->CurrentSettings()->DefaultPort, 9011u);
}

TEST_F(TabCommandTest, ATabNamedWrongOrBehindADialogChangesNothing) {
    ASSERT_TRUE(run("tab Settings"));
    EXPECT_FALSE(run("tab Attic"));
    EXPECT_EQ(printed(),
              "tab: no tab \"Attic\"; the tabs are Home, History, Bookmarks, Settings, Alignment\n");
    // The beginning of a name is not enough to choose a tab. Settings is already open, so the tab
    // shown could not reveal a match here; the refused result does.
    EXPECT_FALSE(run("tab Sett"));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true, false}));

    int ok_presses = 0;
    show_dialog(ok_presses);
    step();
    EXPECT_FALSE(run("tab Home"));
    EXPECT_EQ(printed(), "tab: a dialog is open; press one of its buttons first\n");
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true, false}));
}

}  // namespace

// Back in the foreground the panel glides onto the line of sight at its view mode's distance; near mode
// keeps its lowering and lean back. In the background nothing moves it.
TEST_F(SceneCommandsTest, FocusBackGlidesThePanelInFrontOfTheUserInItsViewMode) {
    struct Case {
        bool near;
        float distance;
        float lowered;
        float tilt;  // degrees leaning back
    };
    // Far mode comes first because the panel starts in it; the second case switches to near mode
    // and the settings page it needs is left again before the measuring starts.
    for (const Case& c : {Case{false, 1.5f, 0.0f, 0.0f}, Case{true, 0.45f, 0.1f, 10.0f}}) {
        SCOPED_TRACE(c.near ? "near" : "far");
        if (c.near) {  // the panel starts in far mode
            ASSERT_TRUE(run("tab Settings"));
            ASSERT_TRUE(run("press NearInteractionSwitch"));
            ASSERT_TRUE(run("tab Home"));
        }
        ASSERT_EQ(scene_.panel.view_mode->NearInteractionModeEnabled(), c.near);
        ASSERT_TRUE(run("look 40 0"));
        // 120 frames, about 1.7 seconds at 72 a second, let the panel come to rest, so that
        // movement left over from before is not mistaken for movement in the background.
        step(120);
        ASSERT_TRUE(run("focus lost"));
        const engine::Transform& panel = scene_.panel.panel->transform();
        // A copy of the position, while panel above is a reference that goes on showing the
        // current one.
        const engine::Vector3 left_at = panel.position();
        step(120);
        EXPECT_EQ(panel.position(), left_at);
        // The head turns from 40 to -30 degrees while the application is still in the background,
        // so the panel starts 70 degrees off and has to cover that after the focus is back.
        ASSERT_TRUE(run("look -30 0"));
        ASSERT_TRUE(run("focus back"));
        step(120);
        const engine::Transform& eyes = scene_.camera->transform();
        const engine::Vector3 ahead = eyes.forward();  // level: the head does not pitch
        // In near mode with the eyes at height 1.6, the panel belongs 0.45 ahead of them at height
        // 1.5; in far mode 1.5 ahead at eye height.
        const engine::Vector3 expected = eyes.position() + ahead * c.distance - engine::kUp * c.lowered;
        EXPECT_NEAR(glm::distance(panel.position(), expected), 0.0f, 1e-3f);
        const float tilt = glm::radians(c.tilt);
        // The panel's forward axis points away from the user, so leaning back dips it: at 10
        // degrees it is about 0.985 ahead and 0.174 down. At 0 degrees it is the line of sight
        // itself.
        EXPECT_NEAR(glm::distance(panel.forward(), ahead * std::cos(tilt) - engine::kUp * std::sin(tilt)),
                    0.0f, 1e-3f);
    }
}

TEST_F(SceneCommandsTest, TheLegendKeepsItsFaceTurnedToTheUser) {
    const engine::Transform& legend = scene_.input.facing->transform();
    // The user stands on different sides of the legend and at two heights. The height must make no
    // difference, as the turn is level.
    for (const char* where : {"move 0 1.6 0", "move 2 1.6 3", "move -3 1.2 1"}) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(run(where));
        step();
        // Its forward axis points away from the user, level.
        engine::Vector3 away = legend.position() - scene_.camera->transform().position();
        // Dropping the height leaves the direction along the floor. It must not be zero, or
        // normalizing it would divide by zero, so the places above may not be straight over or
        // under the legend.
        away.y = 0.0f;
        EXPECT_NEAR(glm::distance(legend.forward(), glm::normalize(away)), 0.0f, 1e-3f);
    }
}

TEST_F(SceneCommandsTest, LegendIsHiddenAndShownThroughTheInputSimulatorAndShowTellsWhichIsUp) {
    ASSERT_TRUE(run("show"));
    EXPECT_THAT(printed(), HasSubstr("Input legend: shown\n"));

    ASSERT_TRUE(run("legend hide"));
    // The simulator's flag and the legend's object are checked separately, since the one could
    // change without the other.
    EXPECT_FALSE(scene_.input.simulator->legend_visible());
    EXPECT_FALSE(scene_.input.legend->game_object().active_self());
    ASSERT_TRUE(run("show"));
    EXPECT_THAT(printed(), HasSubstr("Input legend: hidden\n"));

    ASSERT_TRUE(run("legend show"));
    EXPECT_TRUE(scene_.input.legend->game_object().active_self());

    // An unknown word is refused and leaves the legend as it was, which is shown.
    EXPECT_FALSE(run("legend maybe"));
    EXPECT_TRUE(scene_.input.legend->game_object().active_self());
}

namespace {

// The legend's entries as the scene built them, per group: its title and its entries in order.
class InputLegendTest : public SceneCommandsTest {
  protected:
    struct Group {
        std::string title;
        std::vector<const tevrin::BindingVisualController*> entries;
    };

    // Reads the groups from the legend's own fields, in the fixed order manager, camera, left
    // hand, right hand. Tests that go by index depend on that order.
    std::vector<Group> groups() const {
        const tevrin::LegendUIController& legend = *scene_.input.legend;
        std::vector<Group> found;
        for (const auto& [title, container] :
             {std::pair{legend._managerActionMapName, legend._managerVisualsContainer},
              std::pair{legend._cameraActionMapName, legend._cameraVisualsContainer},
              std::pair{legend._leftControllerActionMapName, legend._leftControllerVisualsContainer},
              std::pair{legend._rightControllerActionMapName, legend._rightControllerVisualsContainer}}) {
            Group group{title, {}};
            // A missing container fails the test, but the group is still returned, without
            // entries, so the result keeps its four places.
            EXPECT_TRUE(container) << title;
            if (container) {
                // The true takes in children that are not active. The legend starts folded with
                // its expanded panel inactive, and the tests call this without unfolding it.
                for (const auto* entry :
                     container->get_components_in_children<tevrin::BindingVisualController>(true)) {
                    group.entries.push_back(entry);
                }
            }
            found.push_back(group);
        }
        return found;
    }
};

TEST_F(InputLegendTest, EveryEntryCarriesTheSimulatorActionOfItsOwnPairAndShowListsThem) {
    const auto shown = groups();
    ASSERT_EQ(shown.size(), 4u);
    const std::vector<std::string> titles{"Manager", "Camera", "Left Hand", "Right Hand"};
    // 29 entries together. Three in each hand's group carry no action, which leaves 29 - 6 = 23,
    // the count expected of the set at the end.
    const std::vector<std::size_t> sizes{3, 6, 10, 10};
    const auto& asset = *scene_.input.legend->_inputActions;
    // A set of pointers, so two entries that were handed the same action would count once and make
    // the final number too small.
    std::set<const xr::InputAction*> carried;
    for (std::size_t g = 0; g < shown.size(); ++g) {
        EXPECT_EQ(shown[g].title, titles[g]);
        ASSERT_EQ(shown[g].entries.size(), sizes[g]) << titles[g];
        for (const auto* entry : shown[g].entries) {
            const std::string label = entry->ActionNameText->text();
            EXPECT_FALSE(entry->BindingText->text().empty()) << label;
            // Grip, trigger and pose change are shown but handed no action.
            if (label == "Grip" || label == "Trigger" || label == "Pose Change") {
                EXPECT_EQ(entry->_visualizedAction, nullptr) << label;
                continue;
            }
            ASSERT_NE(entry->_visualizedAction, nullptr) << titles[g] << " " << label;
            // Actions are named by group and entry, such as "Manager/Toggle HMD". The left and
            // right hand have entries with the same labels, so the group in front is what tells a
            // swapped pair.
            EXPECT_EQ(entry->_visualizedAction->name(), titles[g] + "/" + label);
            // Compared as an object and not just by name: the entry has to carry the action in the
            // legend's own asset, whose state it shows.
            EXPECT_EQ(entry->_visualizedAction, asset.find_action(titles[g] + "/" + label));
            carried.insert(entry->_visualizedAction.get());
        }
    }
    EXPECT_EQ(carried.size(), 23u);  // no two entries share an action
}

TEST_F(InputLegendTest, ItsButtonFoldsAndUnfoldsItThroughThePointerAndShowTellsTheForm) {
    const tevrin::ExpandablePanel& panel = *scene_.input.panel;
    ASSERT_TRUE(run("show"));
    EXPECT_THAT(printed(), HasSubstr("Input legend: shown\n  minimised: \"Input controls\"; button "
                                     "\"Legend\" expands it\n"));
    // While folded, the listing leaves out the groups altogether.
    EXPECT_THAT(printed(), Not(HasSubstr("group")));
    EXPECT_FALSE(panel._expandedPanel->active_self());

    ASSERT_TRUE(run("press legend"));
    EXPECT_TRUE(panel.IsExpanded());
    EXPECT_TRUE(panel._expandedPanel->active_self());
    EXPECT_FALSE(panel._minimizedPanel->active_self());
    // The icon shows what the next press will do: the minimise picture while expanded, the expand
    // picture while folded.
    EXPECT_EQ(panel.ButtonIcon->sprite(), panel._minimizeIcon);
    ASSERT_TRUE(run("show"));
    EXPECT_THAT(printed(), HasSubstr("  expanded; button \"Legend\" minimises it\n  group \"Manager\"\n"
                                     "    \"Toggle HMD\" \"H\" active\n"));
    EXPECT_THAT(printed(), HasSubstr("  group \"Camera\"\n    \"Move X\" \"A / D\" active\n"));
    // The mouse is not simulated at start, so its toggle is greyed.
    EXPECT_THAT(printed(), HasSubstr("    \"Toggle Mouse\" \"M\" inactive\n"));
    EXPECT_THAT(printed(), HasSubstr("  group \"Right Hand\": picture \"hand\" mirrored\n"));

    ASSERT_TRUE(run("press Legend"));
    EXPECT_FALSE(panel.IsExpanded());
    EXPECT_EQ(panel.ButtonIcon->sprite(), panel._expandIcon);

    // A hidden legend offers nothing to press.
    ASSERT_TRUE(run("legend hide"));
    EXPECT_FALSE(run("press Legend"));
    EXPECT_THAT(printed(), HasSubstr("nothing named \"Legend\""));
    // Hiding and showing keep the form: the legend was folded when it was hidden and comes back
    // folded.
    ASSERT_TRUE(run("legend show"));
    EXPECT_FALSE(panel.IsExpanded());
}

// Each case follows the one before: the meshes and the legend change with the simulator's mode, through
// the components, not through the command.
TEST_F(InputLegendTest, HandsSwitchesTheSimulatedHandsAndTheMeshesAndLegendFollow) {
    using Mode = xr::ControllerSimulationMode;
    struct Case {
        const char* word;
        Mode mode;
        bool meshes_shown;
        // Whether the entries of the two hand groups that the simulator switches are lit; the
        // entries it leaves alone are worked out in the loop.
        bool hand_entries_active;
        const char* shown;
    };
    // Controller mode is entered twice, from the starting state and from off. As off brings the
    // meshes back, the second time shows that they are hidden anew and not just left hidden.
    const Case cases[] = {
        {"controller", Mode::MotionController, false, true, "Hands: controller; hand mesh hidden\n"},
        {"off", Mode::Disabled, true, false, "Hands: off; hand mesh shown\n"},
        {"controller", Mode::MotionController, false, true, "Hands: controller; hand mesh hidden\n"},
        {"hand", Mode::ArticulatedHand, true, true, "Hands: hand; hand mesh shown\n"},
    };
    // Both meshes show before the first command, so the first case has something to hide.
    ASSERT_TRUE(scene_.rig.left_mesh->showing() && scene_.rig.right_mesh->showing());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        ASSERT_TRUE(run(std::string("hands ") + c.word));
        EXPECT_EQ(scene_.input.simulator->controller_simulation_mode(), c.mode);
        EXPECT_EQ(scene_.rig.left_mesh->showing(), c.meshes_shown);
        EXPECT_EQ(scene_.rig.right_mesh->showing(), c.meshes_shown);
        const auto shown = groups();
        for (const Group& group : shown) {
            const bool hand_group = group.title == "Left Hand" || group.title == "Right Hand";
            for (const auto* entry : group.entries) {
                const std::string label = entry->ActionNameText->text();
                // Grip, trigger and pose change are not the simulator's to switch; nor is the mouse, off
                // from the start.
                const bool untouched = label == "Grip" || label == "Trigger" || label == "Pose Change";
                // With the hands off, "Grip" in a hand group is untouched and stays lit, while the
                // group's other entries are greyed. Outside the hand groups an entry is lit unless
                // it is "Toggle Mouse".
                const bool expected =
                    hand_group && !untouched ? c.hand_entries_active : label != "Toggle Mouse";
                // An entry counts as lit when its text is not in the disabled colour. The
                // binding's text has to have the same colour, so the two halves of an entry change
                // together.
                EXPECT_EQ(entry->ActionNameText->color != entry->_visualizationColors.disabled_color,
                          expected)
                    << group.title << " " << label;
                EXPECT_EQ(entry->BindingText->color, entry->ActionNameText->color)
                    << group.title << " " << label;
            }
        }
        ASSERT_TRUE(run("show"));
        EXPECT_THAT(printed(), HasSubstr(c.shown));
    }

    EXPECT_FALSE(run("hands gloves"));
    EXPECT_EQ(printed(), "hands: say hand, controller or off\n");
    // The last case left hand mode on, and the refused word must not change it.
    EXPECT_EQ(scene_.input.simulator->controller_simulation_mode(), Mode::ArticulatedHand);
}

// A hand that comes back while the simulator already reports a controller hides its mesh at the end of
// that frame, though no start of the action arrives.
TEST_F(InputLegendTest, AHandEnabledWhileAControllerIsDetectedHidesItsMeshAtTheEndOfThatFrame) {
    ASSERT_TRUE(run("hands controller"));
    engine::GameObject& hand = *scene_.rig.left_mesh->game_object().parent();
    // The order matters: the mesh component is switched on while its hand is inactive, so it comes
    // back together with the hand, in a simulator that has been in controller mode since before.
    hand.set_active(false);
    scene_.rig.left_mesh->set_enabled(true);
    hand.set_active(true);
    // Exactly one frame, so a mesh that was hidden a frame late would fail the check.
    step();
    EXPECT_FALSE(scene_.rig.left_mesh->showing());
    // Back in hand mode the mesh shows again, so hiding it on its return has not cut it off from
    // later changes of mode.
    ASSERT_TRUE(run("hands hand"));
    EXPECT_TRUE(scene_.rig.left_mesh->showing());
}

}  // namespace
