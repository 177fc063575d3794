/*
 * Checks how the alignment manager takes the floor origin from not set through placing and placed
 * to anchored, and back again. The fixture supplies a started manager with its marker, buttons,
 * ray, log and toasts. A test calls the manager, presses buttons or selects planes, runs frames
 * where the effect needs them, then reads the status, origin, scene, log and stored anchors.
 * Preferences and persisted anchors can outlive a restart of the player, so loops that save an
 * identifier delete it again within each round. A changed frame delta takes effect one frame late,
 * so movement tests run an extra frame before they measure.
 */
#include "frontend/alignment/alignment_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "alignment_fixture.h"
#include "frontend/alignment/anchor_id_util.h"
#include "platform/ui/rect_transform.h"
#include "platform/xr/ar_anchor.h"
#include "platform/xr/permissions.h"
#include "platform/xr/spatial_anchors.h"

namespace {

using alignment_test::AlignmentFixture;
using alignment_test::kFloorLayer;
using alignment_test::Status;
using engine::Vector3;
using tevrin::AlignmentManager;
using tevrin::AnchorIdUtil;

// Well-formed GUID text, 32 hex digits in groups of 8-4-4-4-12, so reading it back as an
// identifier succeeds. Tests that need a damaged entry pass their own text instead.
constexpr const char* kSavedId = "0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d";

class AlignmentManagerTest : public AlignmentFixture {
  protected:
    // Writes straight to the preferences rather than through AnchorIdUtil, so that text which is
    // no GUID can be stored too. The entry is not flushed here; a test that restarts the player
    // has to save the preferences itself.
    void save_identifier(const std::string& text = kSavedId) {
        engine::Application::preferences().set_string(AnchorIdUtil::_prefsKey, text);
    }
    // Compares exactly, without a tolerance: a reset has to assign zero and identity, not move the
    // origin back towards them.
    void expect_origin_reset() {
        EXPECT_EQ(manager_->OriginPosition, Vector3(0.0f));
        EXPECT_EQ(manager_->OriginRotation, engine::identity());
    }
};

// The scene is already built when the body begins, so the log lines and object states checked here
// come from the manager's own start-up.
TEST_F(AlignmentManagerTest, StartUpWithoutASavedIdentifierAppliesNotSet) {
    EXPECT_EQ(manager_->AlignmentStatus(), Status::NotSet);
    EXPECT_TRUE(log_.contains("[AlignmentManager] No anchor saved persistently"));
    ASSERT_NE(manager_->FloorParent(), nullptr);
    EXPECT_EQ(manager_->FloorParent()->name(), "FloorParentOfPlanes");
    EXPECT_FALSE(manager_->FloorParent()->active_self());
    EXPECT_FALSE(marker_->active_self());
    EXPECT_FALSE(confirm_->game_object().active_self());
    EXPECT_STREQ(manager_->AnchorName(), "HoloLensOriginAnchor");
    // The resume line appears only once start-up has run to its end. The test with the damaged
    // identifier checks the opposite case with the same two calls.
    player().set_pause(true);
    player().set_pause(false);
    EXPECT_TRUE(log_.contains("[AlignmentManager] Resuming from pause"));
}

// Walks one manager through the whole cycle. The order matters, because each expectation describes
// the state left by the step just before it.
TEST_F(AlignmentManagerTest, EachStatusShowsItsButtonsHandlesAndMarker) {
    struct Shown {
        // The order of these fields is the order of the braces below: {true, true, true, true} is
        // Placed with both buttons, the handles and the marker showing.
        bool confirm, realign, handles, marker;
    };
    const auto expect = [&](Status status, Shown shown) {
        SCOPED_TRACE(static_cast<int>(status));
        EXPECT_EQ(manager_->AlignmentStatus(), status);
        EXPECT_EQ(manager_->IsAnchored(), status == Status::Anchored);
        EXPECT_STREQ(manager_->AnchorName(), "HoloLensOriginAnchor");
        EXPECT_EQ(confirm_->game_object().active_self(), shown.confirm);
        EXPECT_EQ(realign_->game_object().active_self(), shown.realign);
        EXPECT_EQ(bounds_->handles_active(), shown.handles);
        EXPECT_EQ(marker_->active_self(), shown.marker);
    };
    place_until_planes_shown();
    expect(Status::Placing, {false, false, false, true});
    select_plane();
    expect(Status::Placed, {true, true, true, true});
    // Selecting a plane ends the search for a floor, so the detected planes are hidden while the
    // user adjusts the marker.
    EXPECT_FALSE(manager_->FloorParent()->active_self());
    press("Realign");
    expect(Status::Placing, {false, false, false, true});
    select_plane();
    // The marker is moved after the selection, so the origin checked below must come from where it
    // stands when Confirm is pressed, not from the point that was selected.
    marker_->transform().set_position({0.5f, 0.0f, 1.0f});
    press("Confirm");
    expect(Status::Anchored, {false, false, false, true});
    EXPECT_EQ(manager_->OriginPosition, Vector3(0.5f, 0.0f, 1.0f));
    ASSERT_NE(marker_->parent(), nullptr);
    EXPECT_EQ(marker_->parent()->name(), "Anchor");
    // A local position of zero means the anchor object itself stands at the confirmed point, and
    // the marker follows the anchor from then on.
    EXPECT_EQ(marker_->transform().local_position(), Vector3(0.0f));

    // Re-placing keeps the confirmed origin until something sets NotSet.
    manager_->StartSettingOriginIfPossible();
    expect(Status::Placing, {false, false, false, true});
    EXPECT_EQ(marker_->parent(), nullptr);
    EXPECT_EQ(manager_->OriginPosition, Vector3(0.5f, 0.0f, 1.0f));
    // No frame runs between this call and the checks, so status, visibility and origin must all
    // have changed by the time it returns.
    manager_->ResetAnchorAsync();
    expect(Status::NotSet, {false, false, false, false});
    expect_origin_reset();
}

// A hit very close to the world origin is treated as no hit. The cases bracket the limit: 5e-6
// along x leaves the marker alone, while 2e-5 moves it.
TEST_F(AlignmentManagerTest, TheMarkerFollowsTheFloorHitAndAHitAtTheOriginCountsAsNone) {
    struct Case {
        Vector3 hit;
        bool moves;
    };
    for (const Case& c : {Case{{0, 0, 0}, false}, Case{{5e-6f, 0, 0}, false}, Case{{2e-5f, 0, 0}, true},
                          Case{{1, 0, 2}, true}}) {
        SCOPED_TRACE(c.hit.x);
        manager_->StartSettingOriginIfPossible();
        // The start position lies far from every hit in the table, so any movement towards a hit
        // shows up as a difference from (3, 0, 3).
        marker_->transform().set_position({3, 0, 3});
        hit_floor_at(c.hit);
        step();
        EXPECT_EQ(marker_->transform().position() != Vector3(3, 0, 3), c.moves);
    }
    // Off the floor mask: no hit.
    hit_floor_at({1, 0, 1}, kFloorLayer + 1);
    // The last case moved the marker, so it has to be put back before the hit off the floor layer
    // can be shown to leave it alone.
    marker_->transform().set_position({3, 0, 3});
    step();
    EXPECT_EQ(marker_->transform().position(), Vector3(3, 0, 3));
}

// The marker covers the fraction delta * 15 of the way to the hit in each frame, limited to 1. A
// frame of 1/72 s gives 15/72, about 0.208, so z goes from 0 to about 0.417 of the 2 m; 1/15 s
// gives exactly 1; 0.5 s would give 7.5 and is held at 1, so the marker does not overshoot.
TEST_F(AlignmentManagerTest, AFrameOfAFifteenthOfASecondReachesTheHitAndShorterFramesMoveAPart) {
    manager_->StartSettingOriginIfPossible();
    hit_floor_at({1, 0, 2});
    player().clock().fixed_delta = 1.0f / 72.0f;
    step();  // this frame ran with the old delta
    // The frame before has already moved the marker, so it goes back to zero and exactly one frame
    // with the new delta is measured.
    marker_->transform().set_position({0, 0, 0});
    step();
    EXPECT_NEAR(marker_->transform().position().z, 2.0f * 15.0f / 72.0f, 1e-5f);
    player().clock().fixed_delta = 1.0f / 15.0f;
    step();
    marker_->transform().set_position({0, 0, 0});
    step();
    EXPECT_EQ(marker_->transform().position(), Vector3(1, 0, 2));
    player().clock().fixed_delta = 0.5f;
    step();
    marker_->transform().set_position({0, 0, 0});
    step();
    EXPECT_EQ(marker_->transform().position(), Vector3(1, 0, 2));
}

// The facing comes from the horizontal direction between camera and marker; height plays no part.
// With the camera at x = 0 and the marker at x = 2, forward is +x and up stays vertical.
TEST_F(AlignmentManagerTest, TheMarkerFacesAwayFromTheViewerUnlessTheViewerIsStraightAbove) {
    manager_->StartSettingOriginIfPossible();
    // Half a second is long enough for one frame to bring the marker all the way to the hit. The
    // frame after it uses up the old delta.
    player().clock().fixed_delta = 0.5f;
    step();
    camera_->transform().set_position({0, 1.6f, 0});
    hit_floor_at({2, 0, 0});
    step();
    EXPECT_NEAR(marker_->transform().forward().x, 1.0f, 1e-5f);
    EXPECT_NEAR(marker_->transform().up().y, 1.0f, 1e-5f);

    const auto before = marker_->transform().rotation();
    // Only 5e-6 of horizontal distance is left, too little to give a direction, so the marker must
    // keep the rotation it had instead of turning by rounding noise.
    camera_->transform().set_position({2 + 5e-6f, 3.0f, 0});
    step();
    EXPECT_EQ(marker_->transform().rotation(), before);
}

// Uses the ray's real hits on a detected plane instead of a hit set by hand, so the plane's
// collider, its layer and the manager's floor mask have to agree.
TEST_F(AlignmentManagerTest, ARealRayOnABuiltPlaneMovesTheMarkerOntoTheFloor) {
    place_until_planes_shown();
    player().clock().fixed_delta = 0.5f;
    // The expected point (0.5, 0, 1) is where this direction, taken from the ray's position, meets
    // y = 0.
    ray_->transform().set_rotation(engine::look_rotation(Vector3(0.5f, -1.4f, 1.5f)));
    // The hits are refreshed by hand because the ray has just turned and the next lines read them
    // before any frame has run.
    ray_->update_hits();
    ASSERT_FALSE(ray_->current_hits().empty());
    EXPECT_EQ(ray_->current_hits().front().game_object->name(), "HTC Plane");
    step(2);  // the first frame still runs with the old delta
    EXPECT_NEAR(marker_->transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(marker_->transform().position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(marker_->transform().position().z, 1.0f, 1e-4f);
}

// Something the ray meets before the floor (a panel, a toast, the keyboard, or a box on another layer)
// takes the ray's first hit; the marker still goes to the floor point behind it.
TEST_F(AlignmentManagerTest, WhatStandsBetweenTheHandAndTheFloorLeavesTheMarkerOnTheFloorPoint) {
    place_until_planes_shown();
    player().clock().fixed_delta = 0.5f;
    const Vector3 hand = ray_->transform().position();
    const Vector3 floor_point{0.5f, 0.0f, 1.0f};
    // Two fifths of the way along the line from hand to floor point, so the cover lies on the ray
    // and well in front of the floor.
    const Vector3 between = hand + (floor_point - hand) * 0.4f;
    for (const bool rectangle : {true, false}) {
        SCOPED_TRACE(rectangle ? "a UI rectangle" : "a collider off the floor layer");
        auto& cover = create(rectangle ? "Panel" : "Box");
        cover.transform().set_position(between);
        if (rectangle) {
            cover.add_component<ui::RectTransform>().set_size({0.4f, 0.4f});
        } else {
            // One layer off the floor layer, so the box is still hit by the ray but does not count
            // as floor for the marker.
            cover.set_layer(kFloorLayer + 1);
            cover.add_component<engine::BoxCollider>().size = Vector3(0.3f);
        }
        // Moved away in each round; otherwise the second round would pass on the position left by
        // the first.
        marker_->transform().set_position({-1.0f, 0.0f, -1.0f});
        ray_->transform().set_rotation(engine::look_rotation(glm::normalize(floor_point - hand)));
        ray_->update_hits();
        // Checks the setup before the result: the cover must be the nearest hit and something must
        // lie behind it, or the test would prove nothing about covered floors.
        ASSERT_GE(ray_->current_hits().size(), 2u);
        ASSERT_EQ(ray_->current_hits().front().game_object.get(), &cover);
        step(2);  // the first frame still runs with the old delta
        EXPECT_NEAR(marker_->transform().position().x, floor_point.x, 1e-4f);
        EXPECT_NEAR(marker_->transform().position().y, floor_point.y, 1e-4f);
        EXPECT_NEAR(marker_->transform().position().z, floor_point.z, 1e-4f);
        // Destroyed at once rather than at a later frame, so the first cover can't be the front
        // hit of the second round.
        engine::destroy_immediate(cover);
    }
}

TEST_F(AlignmentManagerTest, StartingShowsBothHintsTheSecondAfterItsDelay) {
    // The second round shows that a start after both hints have gone begins again with the first
    // hint.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        manager_->StartSettingOriginIfPossible();
        EXPECT_EQ(toasts(), std::vector<std::string>{"Look at the floor around you"});
        // The limit of 72 * 4 is 288 frames, four seconds when a frame lasts 1/72 s. The wait ends
        // as soon as the second hint is the one toast showing, so the exact delay is not fixed
        // here.
        EXPECT_TRUE(step_until(
            [&] {
                return toasts() ==
                       std::vector<std::string>{"Place the origin using the controller or your right hand"};
            },
            72 * 4));
        EXPECT_TRUE(step_until([&] { return toasts().empty(); }, 72 * 4));
    }
}

TEST_F(AlignmentManagerTest, AMissingMarkerFailsTheStartWithTheScanFailedToast) {
    // Cleared after start-up, so the failure comes from the start of the placement and not from
    // building the scene.
    manager_->_originMarker = nullptr;
    manager_->StartSettingOriginIfPossible();
    EXPECT_TRUE(log_.contains(
        engine::LogLevel::Error,
        "[AlignmentManager]: Failed to start alignment scanning: The scene value _originMarker is "
        "not set."));
    EXPECT_EQ(manager_->AlignmentStatus(), Status::NotSet);
    // The first hint is raised before the marker is needed, so it is still showing when the
    // failure toast joins it, in this order.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Look at the floor around you",
                                                  "Spatial tracking failed. Try to update again."}));
}

// Cancelling goes back to the last confirmed state. Before a first confirmation that is NotSet
// with a reset origin; once anchored there is no placement to cancel, and the call changes
// nothing.
TEST_F(AlignmentManagerTest, CancellingAFirstPlacementReturnsToNotSetAndAnAnchoredOneStays) {
    place_until_planes_shown();
    select_plane();
    manager_->CancelSettingOrigin();
    EXPECT_EQ(manager_->AlignmentStatus(), Status::NotSet);
    expect_origin_reset();

    anchor_at({1, 0, 1});
    manager_->CancelSettingOrigin();
    EXPECT_EQ(manager_->AlignmentStatus(), Status::Anchored);
    EXPECT_EQ(manager_->OriginPosition, Vector3(1, 0, 1));
}

// When a confirmed origin is being placed again, the saved entry decides what cancelling does.
// With no entry the origin is dropped; with one the status returns to Anchored and the old origin
// stays, even if the text can't be read as a GUID.
TEST_F(AlignmentManagerTest, CancellingAReplacementDependsOnTheSavedIdentifier) {
    struct Case {
        const char* name;
        std::optional<std::string> saved;
        Status expected;
        bool origin_kept;
        // Null means the parent is not checked in that case, not that the marker must have none.
        const char* marker_parent;
    };
    const std::vector<Case> cases{
        {"none saved", std::nullopt, Status::NotSet, false, nullptr},
        {"saved", std::string(kSavedId), Status::Anchored, true, "LoadedAnchorOriginPointAnchor"},
        {"not GUID text", std::string("garbage"), Status::Anchored, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry and the origin of the round before are removed first. Confirming does not
        // write the entry itself, so the case without one really has none.
        engine::Application::preferences().delete_key(AnchorIdUtil::_prefsKey);
        manager_->ResetAnchorAsync();
        anchor_at({1, 0, 1});
        if (c.saved) {
            save_identifier(*c.saved);
        }
        manager_->StartSettingOriginIfPossible();
        // The marker leaves the confirmed point, so finding it at (1, 0, 1) afterwards proves that
        // the loaded anchor brought it back.
        marker_->transform().set_position({-1, 0, -1});
        log_.clear();
        manager_->CancelSettingOrigin();
        EXPECT_EQ(manager_->AlignmentStatus(), c.expected);
        if (c.origin_kept) {
            EXPECT_EQ(manager_->OriginPosition, Vector3(1, 0, 1));
        } else {
            expect_origin_reset();
        }
        if (c.marker_parent != nullptr) {
            ASSERT_NE(marker_->parent(), nullptr);
            EXPECT_EQ(marker_->parent()->name(), c.marker_parent);
            EXPECT_EQ(marker_->transform().position(), Vector3(1, 0, 1));
        }
        // Unreadable text is no error on this path, unlike at start-up, where the same kind of
        // text makes Start fail with an error line.
        EXPECT_TRUE(log_.texts(engine::LogLevel::Error).empty());
    }
}

// Loading looks for the entry first: with one it builds an anchor object and leaves the status as
// it was; without one it clears the origin even though the manager was anchored.
TEST_F(AlignmentManagerTest, ReloadWithoutASavedIdentifierDropsTheOriginAndWithOneChangesNoStatus) {
    anchor_at({1, 0, 1});
    save_identifier();
    manager_->LoadSavedAnchor(false);
    EXPECT_EQ(manager_->AlignmentStatus(), Status::Anchored);
    EXPECT_NE(player().find("LoadedAnchorOriginPointAnchor"), nullptr);

    engine::Application::preferences().delete_key(AnchorIdUtil::_prefsKey);
    manager_->LoadSavedAnchor(false);
    EXPECT_EQ(manager_->AlignmentStatus(), Status::NotSet);
    expect_origin_reset();
}

// The toast depends on the saved entry and not on the status: both rounds are anchored, yet the
// one without an entry reports that there is no origin. The clean-up is the same for both.
TEST_F(AlignmentManagerTest, DeletingToastsWhetherAnIdentifierWasSavedAndEndsInNotSet) {
    struct Case {
        bool saved;
        const char* toast;
    };
    for (const Case& c : {Case{true, "Deleted the origin"}, Case{false, "There is currently no origin"}}) {
        SCOPED_TRACE(c.toast);
        anchor_at({1, 0, 1});
        if (c.saved) {
            save_identifier();
        }
        // Waits for the toasts of the placement to go, for at most 720 frames, because the check
        // below compares the whole list with a single toast.
        step_until([&] { return toasts().empty(); }, 72 * 10);
        manager_->ResetAnchorAsync();
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
        EXPECT_EQ(manager_->AlignmentStatus(), Status::NotSet);
        EXPECT_FALSE(engine::Application::preferences().has_key(AnchorIdUtil::_prefsKey));
        // Confirming persisted an anchor, so the reset has to release it from the store as well as
        // delete the entry.
        EXPECT_TRUE(xr::SpatialAnchors::persisted_anchors().empty());
        expect_origin_reset();
    }
}

TEST_F(AlignmentManagerTest, DeletingRemovesTheAnchorObjectAboveTheMarkerButNeverTheMarker) {
    auto& holder = create("Held Anchor");
    holder.add_component<xr::ARAnchor>();
    // The marker hangs below an anchor object, as after a confirmation. It must be detached before
    // that object is destroyed, or it would be destroyed along with it.
    marker_->set_parent(&holder);
    manager_->ResetAnchorAsync();
    // The scene is checked after one frame, so the removal may wait for the end of that frame.
    step();
    EXPECT_EQ(marker_->parent(), nullptr);
    EXPECT_EQ(player().find("Held Anchor"), nullptr);

    // The reset above hid the marker, so it is shown again first. This time the anchor component
    // sits on the marker itself, and only the component may go.
    marker_->set_active(true);
    marker_->add_component<xr::ARAnchor>();
    manager_->ResetAnchorAsync();
    step();
    EXPECT_FALSE(marker_->destroyed());
    EXPECT_EQ(marker_->get_component<xr::ARAnchor>(), nullptr);
}

TEST_F(AlignmentManagerTest, AConfirmationThatCannotCreateItsAnchorLeavesThePlacement) {
    place_until_planes_shown();
    select_plane();
    // A directory with something in it takes the path of the anchor store's file, so the store
    // can't be written and creating the anchor fails.
    std::filesystem::create_directories(data_dir() / xr::SpatialAnchors::kFileName / "blocked");
    press("Confirm");
    EXPECT_EQ(manager_->AlignmentStatus(), Status::Placed);
    const auto errors = log_.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the wording of the cause open.
    EXPECT_EQ(errors[0].rfind("[AlignmentManager] ConfirmOrigin failed: ", 0), 0u) << errors[0];
    EXPECT_EQ(player().find("Anchor"), nullptr);
}

// The start button places at once: no permission is asked for, whatever the headset would answer, and
// the permission handlers never run.
TEST_F(AlignmentManagerTest, StartingPlacesAtOnceAndAsksForNoPermission) {
    const std::string permission = xr::Permission::kSceneUnderstanding;
    for (const auto answer :
         {xr::PermissionAnswer::Deny, xr::PermissionAnswer::Dismiss, xr::PermissionAnswer::Grant}) {
        SCOPED_TRACE(static_cast<int>(answer));
        step_until([&] { return toasts().empty(); }, 72 * 10);
        // Round two onwards begins in Placing, so the placement is cancelled to make the change
        // from NotSet visible each time.
        manager_->CancelSettingOrigin();
        ASSERT_EQ(manager_->AlignmentStatus(), Status::NotSet);
        xr::Permission::set_answer(permission, answer);
        manager_->StartSettingOriginIfPossible();
        EXPECT_EQ(manager_->AlignmentStatus(), Status::Placing);
        EXPECT_EQ(toasts(), std::vector<std::string>{"Look at the floor around you"});
        // A request would have been answered, and a grant remembered.
        EXPECT_FALSE(xr::Permission::has_user_authorized_permission(permission));
    }
    // The log is not cleared between rounds, so this one check covers all three answers.
    EXPECT_FALSE(log_.mentions("Permission"));
}

// The callbacks are handed to the permission request directly, because the start of a placement
// does not ask for permission. Denying and dismissing share one outcome, and Grant comes last
// because it leaves the manager in Placing.
TEST_F(AlignmentManagerTest, PermissionAnswersStartThePlacementOrToastTheDenial) {
    struct Case {
        xr::PermissionAnswer answer;
        Status status;
        const char* log;
    };
    const std::string permission = xr::Permission::kSceneUnderstanding;
    for (const Case& c :
         {Case{xr::PermissionAnswer::Deny, Status::NotSet, "[AlignmentManager] Permission denied: "},
          Case{xr::PermissionAnswer::Dismiss, Status::NotSet, "[AlignmentManager] Permission denied: "},
          Case{xr::PermissionAnswer::Grant, Status::Placing, "[AlignmentManager] Permission granted: "}}) {
        SCOPED_TRACE(c.log);
        step_until([&] { return toasts().empty(); }, 72 * 10);
        log_.clear();
        xr::Permission::set_answer(permission, c.answer);
        xr::Permission::request_user_permission(permission, *manager_->PermissionCallback());
        EXPECT_EQ(manager_->AlignmentStatus(), c.status);
        EXPECT_TRUE(log_.contains(c.log + permission));
        if (c.status == Status::NotSet) {
            EXPECT_EQ(toasts(), std::vector<std::string>{"Enable permissions to use this feature"});
            EXPECT_TRUE(log_.contains(engine::LogLevel::Warning, c.log + permission));
        }
    }
}

TEST_F(AlignmentManagerTest, AStartUpThatMeetsADamagedIdentifierStopsBeforeItCountsAsResumable) {
    save_identifier("garbage");
    // The entry must be flushed before the restart, since the new player has to find the damaged
    // text when its scene starts.
    engine::Application::preferences().save();
    restart_player();
    build_scene();
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error,
                              "[AlignmentManager] Start failed: Guid should contain 32 digits with 4 dashes "
                              "(xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx)."));
    // Cleared so that the last check sees only what the pause and the resume write.
    log_.clear();
    player().set_pause(true);
    player().set_pause(false);
    EXPECT_FALSE(log_.mentions("[AlignmentManager] Resuming from pause"));
}

TEST_F(AlignmentManagerTest, AConfirmedOriginIsPersistedAndReadBackAfterARestart) {
    marker_->transform().set_rotation(engine::angle_axis(40.0f, engine::kUp));
    anchor_at({0.75f, 0.0f, 1.25f});
    // The scene is deliberately not built again: start-up without a saved identifier releases
    // persisted anchors, and the store would then be empty.
    restart_player();
    const auto persisted = xr::SpatialAnchors::persisted_anchors();
    ASSERT_EQ(persisted.size(), 1u);
    EXPECT_EQ(persisted[0].name, "OriginPointAnchor");
    EXPECT_EQ(persisted[0].pose.position, Vector3(0.75f, 0.0f, 1.25f));
    EXPECT_TRUE(
        engine::approximately_equal(persisted[0].pose.rotation, engine::angle_axis(40.0f, engine::kUp)));
}

// Each confirmation replaces the anchor before it, by a new placement or by realigning, so the store
// holds the one anchor of the origin in force; the next start finds it unreachable and releases it.
TEST_F(AlignmentManagerTest, TheStoreHoldsOnlyTheAnchorOfTheOriginInForce) {
    anchor_at({1, 0, 1});
    // Copied now, because the manager's runtime anchor is another one after the next confirmation.
    const auto first = *manager_->RuntimeAnchor();
    anchor_at({0.5f, 0, 1.5f});  // a new placement
    const auto second = *manager_->RuntimeAnchor();
    place_until_planes_shown();  // placed again, then realigned before the confirmation
    select_plane();
    press("Realign");
    ASSERT_EQ(manager_->AlignmentStatus(), Status::Placing);
    select_plane();
    marker_->transform().set_position({-1, 0, 1});
    press("Confirm");
    ASSERT_EQ(manager_->AlignmentStatus(), Status::Anchored);
    xr::Pose pose;
    // Neither earlier anchor can be located any more, so each was released as well as replaced;
    // only the last one still has a pose.
    EXPECT_FALSE(xr::SpatialAnchors::try_get_pose(first, pose));
    EXPECT_FALSE(xr::SpatialAnchors::try_get_pose(second, pose));
    ASSERT_TRUE(xr::SpatialAnchors::try_get_pose(*manager_->RuntimeAnchor(), pose));
    EXPECT_EQ(pose.position, Vector3(-1, 0, 1));
    const auto persisted = xr::SpatialAnchors::persisted_anchors();
    ASSERT_EQ(persisted.size(), 1u);
    EXPECT_EQ(persisted[0].pose.position, Vector3(-1, 0, 1));
    for (const std::string& warning : log_.texts(engine::LogLevel::Warning)) {
        EXPECT_FALSE(warning.starts_with("[AlignmentManager] Releasing an anchor failed")) << warning;
    }

    restart_player();
    // Checked before the scene is built, which shows that the anchor survives the restart and that
    // start-up is what removes it.
    ASSERT_EQ(xr::SpatialAnchors::persisted_anchors().size(), 1u);
    build_scene();
    EXPECT_TRUE(xr::SpatialAnchors::persisted_anchors().empty());
    EXPECT_EQ(manager_->AlignmentStatus(), Status::NotSet);
}

}  // namespace
