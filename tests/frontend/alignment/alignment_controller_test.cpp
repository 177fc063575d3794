/*
 * Drives the alignment page through a simulated menu as a user would, showing it, clicking its
 * buttons and hiding it, and checks what its controller does to passthrough, toasts, dialogs and
 * the placement manager. The fixture adds settings, dialogs and a page handler to the inherited
 * placement scene and leaves the page inactive. A test first changes the surroundings if it needs
 * to, since the controller looks up its partners when the page is first shown; then it calls
 * show_page, acts and calls hide_page. Results are read from log lines, dialog texts, the display
 * mode and the manager's status.
 */
#include "frontend/alignment/alignment_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "alignment_fixture.h"
#include "frontend/alignment/anchor_id_util.h"
#include "frontend/dialogs/dialog_handler.h"
#include "frontend/pages/active_page_handler.h"
#include "frontend/settings/settings_scene.h"
#include "platform/binding/value.h"
#include "platform/ui/dialog_pool.h"
#include "platform/xr/ar_camera_background.h"
#include "platform/xr/passthrough_underlay.h"
#include "platform/xr/spatial_anchors.h"

namespace {

using alignment_test::Status;
using tevrin::AlignmentController;
using tevrin::AlignmentManager;
using tevrin::TevrinDisplayMode;

// These are the names of the button objects, and pointer_->click looks a button up by the same
// text, so build_page and the tests have to share them.
constexpr const char* kStartButton = "Start Alignment";
constexpr const char* kReloadButton = "Reload Anchor";
constexpr const char* kDeleteButton = "Delete Anchor";
// Also the highest index in the handler: the loops that add and search pages run from 0 to this
// value inclusive, so there are four pages. Index 0 is the home page that OK in the passthrough
// dialog leads to.
constexpr int kAlignmentPageIndex = 3;

// The placement scene plus the menu around the page: settings with passthrough, dialogs, the page
// handler, and the page itself with its three buttons, hidden until a test shows it.
class AlignmentControllerTest : public alignment_test::AlignmentFixture {
  protected:
    // Says which button fields of the controller are set. An empty {} wires all three, and the
    // positional form follows the member order: {true, false, true} leaves out reload.
    struct Wiring {
        bool start = true, reload = true, remove = true;
    };

    // The passthrough session is ended through a static call, not through an object of this scene,
    // so it is ended both before the scene is built and in the destructor, to keep one test's
    // session out of the next.
    AlignmentControllerTest() {
        xr::PassthroughRuntime::end_session();
        settings_ = tevrin::AddSettingsToScene(player());
        auto& dialogs = create("Dialogs");
        dialogs_ = &dialogs.add_component<tevrin::DialogHandler>();
        dialogs_->_pool = &dialogs.add_component<ui::DialogPool>();
        pages_ = &create("Pages").add_component<tevrin::ActivePageHandler>();
        pages_->_pagesContainer = &create("Pages Container");
        // The handler gets an empty object for each index. The alignment page made by build_page
        // is a separate object the handler does not know about, which is why show_page and
        // hide_page switch it themselves.
        for (int index = 0; index <= kAlignmentPageIndex; ++index) {
            auto page = std::make_shared<engine::Template>(
                "Page",
                [this](engine::GameObject* parent) -> engine::GameObject& { return create("Page", parent); });
            pages_->AddPage({index, page}, {"", nullptr});
        }
        // The base fixture has switched the spawner on. It must be off here, or a test could not
        // see that showing the page is what enables it.
        toasts_->set_enabled(false);  // as the service leaves itself when created
        build_page({});
        step();  // the settings controller finds its camera
    }
    ~AlignmentControllerTest() override { xr::PassthroughRuntime::end_session(); }

    // A fresh page in place of the last one, with the chosen buttons wired.
    void build_page(Wiring wiring) {
        // Destroyed at once and not at the end of a frame, so that two sets of buttons with the
        // same names never exist together and a click by name reaches the new page.
        if (page_ != nullptr) {
            engine::destroy_immediate(*page_);
        }
        // Created inactive, so the button fields below are set before the controller initializes,
        // which happens on the first show_page.
        page_ = &create("Alignment Page", nullptr, false);
        controller_ = &page_->add_component<AlignmentController>();
        // Every button is on the page; the ones not wired are simply not set.
        ui::PressableButton* start = page_button(kStartButton, -0.3f);
        ui::PressableButton* reload = page_button(kReloadButton, 0.0f);
        ui::PressableButton* remove = page_button(kDeleteButton, 0.3f);
        controller_->_buttonStartAlignment = wiring.start ? start : nullptr;
        // Despite its name this field takes the reload button: a click on it makes the manager
        // look for a saved anchor.
        controller_->_buttonStartNativeCapture = wiring.reload ? reload : nullptr;
        controller_->_buttonDeleteAnchor = wiring.remove ? remove : nullptr;
    }

    // The y of 2.0 keeps these buttons clear of the base scene's Confirm and Realign, which sit at
    // the same x offsets but at y 1.0; the colliders are only 0.1 high.
    ui::PressableButton* page_button(const char* name, float x) {
        auto& object = create(name, page_);
        object.transform().set_position({x, 2.0f, 1.0f});
        object.add_component<engine::BoxCollider>().size = {0.1f, 0.1f, 0.01f};
        return &object.add_component<ui::PressableButton>();
    }

    // The user picks the page's tab: the handler is asked for it and shows it by activating it; the frame
    // after runs the buttons' wiring.
    void show_page() {
        // Null once a test has destroyed the handler; the page is then shown without it.
        if (pages_ != nullptr) {
            pages_->ActivatePage(kAlignmentPageIndex);
        }
        page_->set_active(true);
        step();
    }
    // Steps no frame, so whatever a test checks directly afterwards has to have happened during
    // the deactivation itself.
    void hide_page() { page_->set_active(false); }

    // The page the menu shows.
    std::optional<int> requested_page() const {
        // Looks at the handler's own pages, not at page_, which stays active until a test hides
        // it. The lowest active index wins, and nullopt means that none is active.
        for (int index = 0; index <= kAlignmentPageIndex; ++index) {
            if (pages_->Page(index)->active_self()) {
                return index;
            }
        }
        return std::nullopt;
    }

    // Header and body of the dialog that is up. A dialog that exists but is not shown counts as
    // none.
    std::optional<std::pair<std::string, std::string>> dialog() const {
        const ui::Dialog* shown = dialogs_->ActiveDialog();
        if (shown == nullptr || !shown->is_shown()) {
            return std::nullopt;
        }
        return std::make_pair(shown->header(), shown->body());
    }

    // Sends the setting as a named command to the settings data controller. It changes the stored
    // setting that hiding the page has to return to.
    void enable_passthrough_setting(bool enabled) {
        settings_.settingsDataController->ProcessCommand("EnablePassthrough", binding::Value(enabled),
                                                         nullptr);
    }
    TevrinDisplayMode display_mode() const { return settings_.cameraSettingsManager->CurrentDisplayMode; }
    // Counts the passthrough backgrounds on the camera object: 1 in AR, 0 in VR. A repeated switch
    // that added a second one would show up as 2.
    int backgrounds() const { return static_cast<int>(xr::ar_camera_backgrounds(*camera_).size()); }

    // Passthrough needs the camera the settings controller found when it started.
    void lose_the_camera() { engine::destroy_immediate(*camera_->get_component<engine::Camera>()); }

    // This component's own lines of a level (the camera's display-mode check logs lines of its own).
    std::vector<std::string> own_lines(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& line : log_.texts(level)) {
            // With start position 0, rfind can match only at the very beginning, so this is a
            // prefix test and a line that mentions the tag further on is left out.
            if (line.rfind("[AlignmentController]", 0) == 0) {
                out.push_back(line);
            }
        }
        return out;
    }

    tevrin::SettingsScene settings_;
    tevrin::DialogHandler* dialogs_ = nullptr;
    tevrin::ActivePageHandler* pages_ = nullptr;
    // Both pointers are replaced by each build_page, which destroys the objects they referred to;
    // a copy kept from before that call dangles.
    engine::GameObject* page_ = nullptr;
    AlignmentController* controller_ = nullptr;
};

// The controller is given a wrong toast spawner and no page handler before it initializes, and the
// lookup has to replace both. The extra spawner is created after the fixture's, so the first one
// in the scene is still toasts_.
TEST_F(AlignmentControllerTest, CreationFindsItsPartnersInTheSceneInPlaceOfSceneValues) {
    auto& other = create("Other Toasts").add_component<tevrin::ToastSpawner>();
    controller_->_toastSpawner = &other;
    controller_->_activePageHandler = nullptr;
    EXPECT_FALSE(controller_->Initialized());
    show_page();
    EXPECT_TRUE(controller_->Initialized());
    EXPECT_EQ(controller_->_alignmentManager.get(), manager_);
    EXPECT_EQ(controller_->_toastSpawner.get(), toasts_) << "the first in the scene, not the scene value";
    EXPECT_EQ(controller_->_dataControllerSettings.get(), settings_.settingsDataController);
    EXPECT_EQ(controller_->_activePageHandler.get(), pages_);
}

// The pass with the setting on matters as much as the one with it off: a controller that simply
// turned passthrough off on hiding would pass the first (AR, then VR) but fail the second, where
// AR has to stay.
TEST_F(AlignmentControllerTest, ShowingForcesPassthroughOnAndHidingGoesBackToTheSetting) {
    for (const bool setting : {false, true}) {
        SCOPED_TRACE(setting);
        enable_passthrough_setting(setting);
        // Lets the setting take effect before the page overrides it.
        step();
        show_page();
        EXPECT_EQ(display_mode(), TevrinDisplayMode::AR);
        EXPECT_EQ(backgrounds(), 1);
        EXPECT_EQ(dialog(), std::nullopt);
        hide_page();
        step();
        EXPECT_EQ(display_mode(), setting ? TevrinDisplayMode::AR : TevrinDisplayMode::VR);
        EXPECT_EQ(backgrounds(), setting ? 1 : 0);
    }
    EXPECT_TRUE(own_lines(engine::LogLevel::Error).empty());
    EXPECT_TRUE(own_lines(engine::LogLevel::Warning).empty());
}

// With no Camera component passthrough cannot start. The second round proves that the request is
// repeated on a later showing and not made just once.
TEST_F(AlignmentControllerTest, WithoutPassthroughEveryShowingAsksForItAndOkGoesHome) {
    lose_the_camera();
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        show_page();
        // The log is not cleared between rounds, so the expected list is built with the count
        // constructor: one copy of the line after the first showing, two after the second.
        EXPECT_EQ(
            own_lines(engine::LogLevel::Error),
            std::vector<std::string>(
                showing, "[AlignmentController]: Failed to enable passthrough mode for Alignment tab."));
        EXPECT_EQ(dialog(), std::make_pair(std::string("Passthrough Required"),
                                           std::string("Passthrough mode could not be enabled. The Alignment "
                                                       "page requires passthrough to function correctly.")));
        EXPECT_EQ(dialogs_->ActiveDialog()->button_label(ui::DialogButtonType::Neutral),
                  std::optional<std::string>("OK"));
        // OK is the only choice offered: the neutral button has a label and the positive one has
        // none.
        EXPECT_EQ(dialogs_->ActiveDialog()->button_label(ui::DialogButtonType::Positive), std::nullopt);
        EXPECT_TRUE(toasts_->enabled()) << "toasts run even so";
        EXPECT_EQ(requested_page(), std::optional<int>(kAlignmentPageIndex)) << "the page stays until OK";

        // The click goes by the button object's name, "Neutral", not by its label "OK".
        ASSERT_TRUE(pointer_->click("Neutral"));
        EXPECT_EQ(requested_page(), std::optional<int>(0));
        EXPECT_EQ(dialog(), std::nullopt);
        hide_page();  // what going home does to this page
        EXPECT_FALSE(toasts_->enabled());
    }
}

// The handler is destroyed before the first showing, so the controller's lookup finds none and OK
// has no page to go to. Clearing pages_ keeps show_page from using the dangling pointer.
TEST_F(AlignmentControllerTest, OkWithoutAPageHandlerOnlyClosesTheDialog) {
    engine::destroy_immediate(pages_->game_object());
    pages_ = nullptr;
    lose_the_camera();
    show_page();
    ASSERT_TRUE(dialog());
    ASSERT_TRUE(pointer_->click("Neutral"));
    EXPECT_EQ(dialog(), std::nullopt);
    EXPECT_TRUE(page_->active_self());
}

// Only passthrough depends on the settings controller. Toasts still switch on, the start button
// still works, and hiding still disables the toasts and cancels the placement.
TEST_F(AlignmentControllerTest, WithoutASettingsControllerOnlyAWarningAndNoPassthroughChange) {
    engine::destroy_immediate(settings_.settingsDataController->game_object());
    lose_the_camera();  // would make a present controller fail and ask with the dialog
    show_page();
    EXPECT_EQ(own_lines(engine::LogLevel::Warning),
              std::vector<std::string>{"[AlignmentController]: _dataControllerSettings not assigned."});
    EXPECT_TRUE(own_lines(engine::LogLevel::Error).empty());
    EXPECT_EQ(dialog(), std::nullopt);
    EXPECT_EQ(display_mode(), TevrinDisplayMode::VR) << "as the controller's start left it";
    EXPECT_TRUE(toasts_->enabled());
    ASSERT_TRUE(pointer_->click(kStartButton));
    hide_page();
    EXPECT_FALSE(toasts_->enabled());
    EXPECT_EQ(manager_->AlignmentStatus(), Status::NotSet) << "the placement is still cancelled";
}

TEST_F(AlignmentControllerTest, ToastsAppearOnlyWhileThePageIsShown) {
    EXPECT_FALSE(toasts_->enabled()) << "the page was never shown";
    toasts_->ShowToast("before", 3.0f, 0.0f);
    EXPECT_TRUE(toasts().empty());

    show_page();
    ASSERT_TRUE(pointer_->click(kStartButton));
    EXPECT_EQ(toasts(), std::vector<std::string>{AlignmentManager::TOAST_LOOK_AT_FLOOR});

    hide_page();
    step();
    EXPECT_TRUE(toasts().empty()) << "hiding takes the toast that is up away";
    toasts_->ShowToast("while hidden", 3.0f, 0.0f);
    // Checks 360 frames one by one, since a toast that came up and ran out again would be missed
    // by a single check at the end.
    for (int frame = 0; frame < 72 * 5; ++frame) {
        step();
        ASSERT_TRUE(toasts().empty()) << "the delayed hint never comes, frame " << frame;
    }

    show_page();
    // The exact comparison also shows that neither the hint nor the toast requested while hidden
    // was queued for the next showing.
    toasts_->ShowToast("shown again", 3.0f, 0.0f);
    EXPECT_EQ(toasts(), std::vector<std::string>{"shown again"});
}

TEST_F(AlignmentControllerTest, HidingCancelsAnUnfinishedPlacement) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        Status after;
    };
    // An unfinished placement ends as NotSet whether or not a plane was selected, while a
    // confirmed one survives the hiding.
    const Case cases[] = {
        {"placing", [&] { place_until_planes_shown(); }, Status::NotSet},
        {"placed",
         [&] {
             place_until_planes_shown();
             select_plane();
         },
         Status::NotSet},
        {"anchored",
         [&] {
             anchor_at({1, 0, 1});
         },
         Status::Anchored},
        {"re-placing an anchored origin without a saved identifier",
         [&] {
             // Anchors first, then starts over: cancelling the second placement ends at NotSet and
             // does not bring the first anchor back.
             anchor_at({1, 0, 1});
             place_until_planes_shown();
         },
         Status::NotSet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind, so that each one starts from an unset origin.
        manager_->ResetAnchorAsync();
        show_page();
        c.prepare();
        hide_page();
        EXPECT_EQ(manager_->AlignmentStatus(), c.after);
        EXPECT_FALSE(manager_->FloorParent()->active_self()) << "the scan is over";
        EXPECT_EQ(display_mode(), TevrinDisplayMode::VR) << "passthrough restored as well";
    }
}

TEST_F(AlignmentControllerTest, EachWiredButtonDrivesTheManagerAndAnEmptyOneIsLeftOut) {
    const struct {
        const char* name;
        Wiring wiring;
    } cases[] = {
        {"all three", {}},
        {"no start button", {false, true, true}},
        {"no reload button", {true, false, true}},
        {"no delete button", {true, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager_->ResetAnchorAsync();
        build_page(c.wiring);
        show_page();
        // A no-anchor toast left over from earlier would satisfy the search at the end of this
        // loop even when the delete button is not wired.
        step(72 * 8);  // earlier toasts run out
        log_.clear();

        // The click succeeds even for a button that is not wired, because the object is still on
        // the page; only the manager's status tells the two apart.
        ASSERT_TRUE(pointer_->click(kStartButton));
        EXPECT_EQ(manager_->AlignmentStatus(), c.wiring.start ? Status::Placing : Status::NotSet);

        // Started directly on the manager, so that a placement is running even when the start
        // button is left out. A wired reload button then turns Placing into NotSet, and an unwired
        // one leaves it.
        manager_->StartSettingOriginIfPossible();
        log_.clear();
        ASSERT_TRUE(pointer_->click(kReloadButton));
        EXPECT_EQ(manager_->AlignmentStatus(), c.wiring.reload ? Status::NotSet : Status::Placing)
            << "no saved identifier";
        EXPECT_EQ(log_.contains("[AlignmentManager] No anchor saved persistently"), c.wiring.reload);

        // A wired reload button has just ended the placement, so it is started again for the
        // delete button to cancel.
        manager_->StartSettingOriginIfPossible();
        ASSERT_TRUE(pointer_->click(kDeleteButton));
        EXPECT_EQ(manager_->AlignmentStatus(), c.wiring.remove ? Status::NotSet : Status::Placing);
        const auto up = toasts();
        EXPECT_EQ(std::find(up.begin(), up.end(), AlignmentManager::TOAST_NO_ANCHOR) != up.end(),
                  c.wiring.remove);
        hide_page();
    }
}

TEST_F(AlignmentControllerTest, AButtonWhoseActionFailsLogsItAndLeavesTheOrigin) {
    const struct {
        const char* button;
        std::function<void()> break_it;
        const char* prefix;
    } cases[] = {
        {kDeleteButton,
         [&] { std::filesystem::create_directories(data_dir() / xr::SpatialAnchors::kFileName / "blocked"); },
         "[AlignmentController] Unhandled error in DeleteAnchor: "},
        {kReloadButton,
         [&] {
             // The stored identifier is text that does not parse as a GUID, so loading the saved
             // anchor fails.
             engine::Application::preferences().set_string(tevrin::AnchorIdUtil::_prefsKey, "not a guid");
         },
         "[AlignmentController] Unhandled error in LoadSavedAnchor: "},
    };
    show_page();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        place_until_planes_shown();
        // Broken only once the placement is running, and the log is cleared after that, so the
        // single error counted below comes from the click.
        c.break_it();
        log_.clear();
        ASSERT_TRUE(pointer_->click(c.button));
        EXPECT_EQ(manager_->AlignmentStatus(), Status::Placing);
        const auto errors = log_.texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(c.prefix, 0), 0u) << errors[0];
        EXPECT_GT(errors[0].size(), std::string(c.prefix).size()) << "with the error's message";
    }
}

TEST_F(AlignmentControllerTest, DeleteAnchorIsPublicAndReportsItsErrorInsteadOfThrowing) {
    show_page();
    anchor_at({1, 0, 1});
    // A regular file at this path would make create_directories fail, so it goes first. The
    // directory then put in its place is not empty, so neither writing a file there nor a plain
    // remove can succeed.
    std::filesystem::remove(data_dir() / xr::SpatialAnchors::kFileName);
    std::filesystem::create_directories(data_dir() / xr::SpatialAnchors::kFileName / "blocked");
    EXPECT_NO_THROW(controller_->DeleteAnchor());
    EXPECT_EQ(manager_->AlignmentStatus(), Status::Anchored);
    // The directory has content, so remove_all is needed. The second DeleteAnchor then succeeds,
    // which shows that the failed one left the anchor in a state that can still be deleted.
    std::filesystem::remove_all(data_dir() / xr::SpatialAnchors::kFileName);
    controller_->DeleteAnchor();
    EXPECT_EQ(manager_->AlignmentStatus(), Status::NotSet);
}

}  // namespace
