/*
 * Checks how a placement finds floors: the manager starts a plane detector, polls it across
 * frames, builds plane objects from the floors and platforms found, and shows them under one
 * parent. The simulated room decides which planes exist, how long detection stays pending and
 * whether it fails, so a test sets up the room before starting the placement. Outcomes are read
 * from the log, the toasts, the plane objects and the detector counts. Planes that were built are
 * kept for later placements, so a test that needs a fresh detection must have none left.
 */
#include <gtest/gtest.h>

#include "alignment_fixture.h"

namespace {

using alignment_test::AlignmentFixture;
using alignment_test::Status;
using xr::PlaneDetection;
using xr::PlaneSemanticType;
using xr::SimulatedRoom;

class FloorDetectionTest : public AlignmentFixture {
  protected:
    std::size_t count(const std::string& line) const { return log_.count(line); }
};

// The room reports seven planes, but only one floor and one platform qualify; each is built twice,
// which gives four objects.
TEST_F(FloorDetectionTest, OnlyFloorsAndPlatformsBecomeTwoWiredPlaneObjectsEach) {
    place_until_planes_shown();
    EXPECT_TRUE(log_.contains("[AlignmentManager] Starting HTC Plane Detection..."));
    EXPECT_TRUE(log_.contains("[AlignmentManager] HTC Plane Detection started: XR_SUCCESS"));
    EXPECT_TRUE(log_.contains("3.1 - HTC RequestPlaneDetections starting PENDING_EXT"));
    EXPECT_TRUE(log_.contains("HTC DONE state: DONE_EXT"));
    EXPECT_TRUE(log_.contains("[AlignmentManager] Planes detected: 7"));
    const auto built = planes();
    ASSERT_EQ(built.size(), 4u);  // the floor and the platform, twice each
    for (engine::GameObject* plane : built) {
        EXPECT_EQ(plane->name(), "HTC Plane");
        EXPECT_EQ(plane->transform().local_scale(), engine::Vector3(1.0f));
        // Filter and collider share one mesh, so the ray hits exactly the shape that is shown.
        EXPECT_EQ(plane->get_component<xr::MeshFilter>()->mesh,
                  plane->get_component<xr::MeshCollider>()->shared_mesh);
    }
    EXPECT_NE(built[0]->get_component<xr::MeshFilter>()->mesh,
              built[1]->get_component<xr::MeshFilter>()->mesh);
    // The platform's pair, turned half a turn about the first one's local up axis.
    EXPECT_NEAR(built[2]->transform().position().y, 0.45f, 1e-6f);
    // Taking the inverse of the first rotation off the second leaves the turn in the first
    // object's own frame, whatever the direction of the plane in the room.
    const auto turn = glm::inverse(built[2]->transform().rotation()) * built[3]->transform().rotation();
    EXPECT_TRUE(engine::approximately_equal(turn, engine::angle_axis(180.0f, engine::kUp)));
    // The floor's mesh lies flat on the floor.
    const auto& mesh = *built[0]->get_component<xr::MeshFilter>()->mesh;
    for (const auto& v : mesh.vertices) {
        EXPECT_NEAR(built[0]->transform().transform_point(v).y, 0.0f, 1e-5f);
    }

    // Selecting each object must place the origin, both of a pair included. The placement is
    // started again every time, because a selection ends Placing and hides the planes.
    for (engine::GameObject* plane : built) {
        manager_->StartSettingOriginIfPossible();
        ASSERT_TRUE(manager_->FloorParent()->active_self());
        select(*plane);
        EXPECT_EQ(manager_->AlignmentStatus(), Status::Placed);
    }
}

TEST_F(FloorDetectionTest, ALaterPlacementShowsTheExistingPlanesWithoutANewDetector) {
    place_until_planes_shown();
    select_plane();
    // The detector is gone once the planes are built, so a new one in the second placement would
    // raise the created count read on the next line.
    EXPECT_EQ(PlaneDetection::live_detector_count(), 0);
    const int created = PlaneDetection::created_detector_count();
    log_.clear();
    manager_->StartSettingOriginIfPossible();
    EXPECT_TRUE(manager_->FloorParent()->active_self());
    EXPECT_EQ(PlaneDetection::created_detector_count(), created);
    EXPECT_FALSE(log_.mentions("[AlignmentManager] HTC Plane Detection started: XR_SUCCESS"));
    EXPECT_EQ(planes().size(), 4u);
}

TEST_F(FloorDetectionTest, ARoomWithoutFloorsShowsAnEmptyParentAndTheNextPlacementDetectsAgain) {
    SimulatedRoom& room = xr::simulated_room();
    // Removes one floor and one platform from the seven planes, which leaves the five that the log
    // line reports.
    std::erase_if(room.planes, [](const xr::RoomPlane& p) {
        return p.semantic_type == PlaneSemanticType::Floor || p.semantic_type == PlaneSemanticType::Platform;
    });
    place_until_planes_shown();
    EXPECT_TRUE(log_.contains("[AlignmentManager] Planes detected: 5"));
    EXPECT_TRUE(planes().empty());

    room.planes.push_back(SimulatedRoom::rectangle(20, PlaneSemanticType::Floor, {0, 0, 0}, 2, 2));
    // The empty scan has ended but the manager is still in Placing. Since no plane object was
    // kept, the next start detects again, and the one new floor gives two objects.
    manager_->CancelSettingOrigin();
    place_until_planes_shown();
    EXPECT_EQ(planes().size(), 2u);
    EXPECT_EQ(PlaneDetection::created_detector_count(), 2);
}

TEST_F(FloorDetectionTest, NoPlanesOrAFailedDetectionEndTheScanWithNothingShown) {
    struct Case {
        const char* name;
        xr::PlaneDetectionState outcome;
        bool empty_room;
        const char* log;
        const char* toast;
    };
    for (const Case& c : {Case{"no planes", xr::PlaneDetectionState::Done, true,
                               "[AlignmentManager] No planes detected.", nullptr},
                          Case{"error", xr::PlaneDetectionState::Error, false, "HTC ERROR state: ERROR_EXT",
                               "Plane Detection failed."},
                          Case{"fatal", xr::PlaneDetectionState::Fatal, false, "HTC ERROR state: FATAL_EXT",
                               "Plane Detection failed."}}) {
        SCOPED_TRACE(c.name);
        // The two failing cases raise the same toast, so the earlier one must be gone before a new
        // one can be counted.
        step_until([&] { return toasts().empty(); }, 72 * 10);
        xr::simulated_room().outcome = c.outcome;
        if (c.empty_room) {
            xr::simulated_room().planes.clear();
        }
        manager_->StartSettingOriginIfPossible();
        step(72);
        EXPECT_TRUE(log_.contains(c.log));
        EXPECT_FALSE(manager_->FloorParent()->active_self());
        EXPECT_TRUE(planes().empty());
        const auto up = toasts();
        // Counts the one text instead of comparing the list, since the hints of the placement may
        // be showing as well.
        EXPECT_EQ(std::count(up.begin(), up.end(), std::string(c.toast ? c.toast : "")), c.toast ? 1 : 0);
        manager_->CancelSettingOrigin();
        // The outcome and the planes are changed in place, so the room is put back for the next
        // case.
        xr::simulated_room() = SimulatedRoom::standard();
    }
}

// The limit counts as passed only when more than ten seconds have gone by. Frames of 0.25 s add up
// without rounding, so 40 of them give exactly 10 s, and the next frame, at 10.25 s, is the first
// to time out.
TEST_F(FloorDetectionTest, PendingForExactlyTenSecondsIsNoTimeOut) {
    player().clock().fixed_delta = 0.25f;
    step();
    xr::simulated_room().pending_seconds = SimulatedRoom::kForever;
    log_.clear();
    manager_->StartSettingOriginIfPossible();
    // The first frame begins the polling; 40 more bring its stopwatch to 10000 ms exactly.
    step(41);
    EXPECT_FALSE(log_.mentions("HTC Plane Detection timed out."));
    // Progress lines more than half a second apart: every third frame of a quarter second.
    EXPECT_EQ(count("HTC state: PENDING_EXT"), 14u);
    step();
    EXPECT_TRUE(log_.contains(engine::LogLevel::Warning, "HTC Plane Detection timed out."));
    const auto up = toasts();
    EXPECT_EQ(std::count(up.begin(), up.end(), "Plane Detection timed out."), 1);
    step(2);
    EXPECT_TRUE(planes().empty());
    EXPECT_FALSE(manager_->FloorParent()->active_self());
}

// The result is ready only after the limit. The poll that finds it must look at the detector's
// state before the elapsed time, or it would report a time-out and drop usable planes.
TEST_F(FloorDetectionTest, ADetectionDoneJustAfterTenSecondsIsUsed) {
    player().clock().fixed_delta = 0.25f;
    step();
    xr::simulated_room().pending_seconds = 10.25;
    manager_->StartSettingOriginIfPossible();
    step(45);
    EXPECT_FALSE(log_.mentions("HTC Plane Detection timed out."));
    EXPECT_TRUE(log_.contains("HTC DONE state: DONE_EXT"));
    EXPECT_EQ(planes().size(), 4u);
}

// The second start must stop the first scan, or two would poll the same detector. It sends a new
// request to the existing detector, hence one detector but two request lines.
TEST_F(FloorDetectionTest, StartingAgainWhilePendingReplacesTheScanAndReusesItsDetector) {
    xr::simulated_room().pending_seconds = SimulatedRoom::kForever;
    manager_->StartSettingOriginIfPossible();
    step(5);
    manager_->StartSettingOriginIfPossible();
    step(72 * 2);  // both floor checks are over
    EXPECT_EQ(PlaneDetection::created_detector_count(), 1);
    EXPECT_EQ(count("3.1 - HTC RequestPlaneDetections starting PENDING_EXT"), 2u);
    EXPECT_EQ(manager_->running_coroutines(), 2u);  // one scan and the polling it waits for
}

TEST_F(FloorDetectionTest, LeavingPlacingWhileDetectionIsPendingStopsTheScanSilently) {
    xr::simulated_room().pending_seconds = SimulatedRoom::kForever;
    manager_->StartSettingOriginIfPossible();
    step(10);
    ASSERT_EQ(PlaneDetection::live_detector_count(), 1);
    // The hints are left to expire first, so that a toast found later could only come from the
    // scan that was stopped.
    step_until([&] { return toasts().empty(); }, 72 * 10);
    manager_->CancelSettingOrigin();
    EXPECT_EQ(PlaneDetection::live_detector_count(), 0);
    EXPECT_FALSE(manager_->PlaneDetector());
    EXPECT_FALSE(manager_->FloorParent()->active_self());
    log_.clear();
    // That is 864 frames, twelve seconds at 1/72 s each and past the ten-second limit, so a scan
    // still running would have raised its time-out toast by now.
    step(72 * 12);
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(log_.mentions("HTC state: PENDING_EXT"));
    EXPECT_FALSE(log_.mentions("HTC ERROR state: NONE_EXT"));
    EXPECT_EQ(manager_->running_coroutines(), 0u);
}

TEST_F(FloorDetectionTest, DetectorFailuresAreLoggedAndTheScanGoesOn) {
    xr::simulated_room().destroy_fails = true;
    place_until_planes_shown();
    select_plane();
    EXPECT_TRUE(
        log_.contains(engine::LogLevel::Error,
                      "[AlignmentManager] Error destroying HTC Plane Detector: XR_ERROR_RUNTIME_FAILURE: the "
                      "plane detector could not be destroyed"));
    // The manager lets go of the detector even when destroying it fails, so a later placement does
    // not pick up the old one.
    EXPECT_FALSE(manager_->PlaneDetector());

    // With the earlier planes still there, the next placement would show them and never try to
    // create a detector.
    manager_->ClearFloors();
    step();
    xr::simulated_room().extension_available = false;
    manager_->StartSettingOriginIfPossible();
    step(5);
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error,
                              "[AlignmentManager] HTC Plane Detector could not be created."));
    EXPECT_FALSE(manager_->FloorParent()->active_self());
}

TEST_F(FloorDetectionTest, ATemplateWithoutItsMeshPartsEndsTheScanAtThatPlane) {
    // Replaces the template before the scan starts with one whose objects carry neither a mesh
    // filter nor a mesh collider.
    manager_->_floorTemplate = engine::Template(
        "Bare",
        [this](engine::GameObject* parent) -> engine::GameObject& { return create("Bare", parent, false); });
    manager_->StartSettingOriginIfPossible();
    step(72);
    EXPECT_TRUE(log_.contains(
        engine::LogLevel::Error,
        "[AlignmentManager] Error building HTC planes: The floor template has no mesh filter or "
        "no mesh collider."));
    EXPECT_EQ(planes().size(), 1u);  // the first object was made before the error
    // The parent is shown only after the planes are built, so an error halfway leaves the single
    // unfinished object hidden.
    EXPECT_FALSE(manager_->FloorParent()->active_self());
}

}  // namespace
