/*
 * Tests the plane detection calls against a simulated room. A detector is created, a detection is
 * begun and stays pending while the player's clock advances, and its planes can be read once it is
 * done. The room supplies the planes, the waiting time, the outcome and the failures, so each test
 * adjusts it before making the calls it affects. Misuse is reported by a result code in some calls
 * and by an exception in others.
 */
#include "platform/xr/plane_detection.h"

#include <gtest/gtest.h>

#include "platform/xr/xr_error.h"
#include "support/player_fixture.h"

namespace {

using xr::PlaneDetection;
using xr::PlaneDetectionState;
using xr::XrResult;

class PlaneDetectionTest : public test_support::PlayerFixture {
  protected:
    // Each step advances a quarter of a second, a value binary floating point holds exactly, so
    // sums of steps meet the pending time without rounding.
    PlaneDetectionTest() { player().clock().fixed_delta = 0.25f; }

    xr::PlaneDetector detector() {
        auto d = PlaneDetection::create_plane_detector();
        EXPECT_TRUE(d);
        // If creation fails, the expectation is recorded and a default detector is returned, so
        // the test goes on without reading an empty optional.
        return d.value_or(xr::PlaneDetector{});
    }
};

TEST_F(PlaneDetectionTest, ADetectionIsPendingForTheRoomsTimeThenEndsInItsOutcome) {
    for (auto outcome : {PlaneDetectionState::Done, PlaneDetectionState::Error, PlaneDetectionState::Fatal}) {
        xr::simulated_room().pending_seconds = 1.0;
        xr::simulated_room().outcome = outcome;
        const auto d = detector();
        EXPECT_EQ(PlaneDetection::get_plane_detection_state(d), PlaneDetectionState::None);
        EXPECT_EQ(PlaneDetection::begin_plane_detection(d), XrResult::Success);
        // Three steps make 0.75 s, short of the 1.0 s set above. The fourth reaches it, and the
        // state changes to the outcome.
        step(3);
        EXPECT_EQ(PlaneDetection::get_plane_detection_state(d), PlaneDetectionState::Pending);
        step();
        EXPECT_EQ(PlaneDetection::get_plane_detection_state(d), outcome);
        PlaneDetection::destroy_plane_detector(d);
    }
}

TEST_F(PlaneDetectionTest, OnlyAFinishedDetectionGivesTheRoomsPlanes) {
    xr::simulated_room().pending_seconds = 0.25;
    const auto d = detector();
    std::vector<xr::PlaneLocation> locations;
    // Asking too early gives the same result before the detection has begun and while it is
    // pending.
    EXPECT_EQ(PlaneDetection::get_plane_detections(d, locations), XrResult::ErrorCallOrderInvalid);
    PlaneDetection::begin_plane_detection(d);
    EXPECT_EQ(PlaneDetection::get_plane_detections(d, locations), XrResult::ErrorCallOrderInvalid);
    step();
    ASSERT_EQ(PlaneDetection::get_plane_detections(d, locations), XrResult::Success);
    const auto& room = xr::simulated_room().planes;
    ASSERT_EQ(locations.size(), room.size());
    int floors = 0;
    // Locations come in the room's own order, so they are compared by index.
    for (std::size_t i = 0; i < room.size(); ++i) {
        EXPECT_EQ(locations[i].plane_id, room[i].id);
        EXPECT_EQ(locations[i].semantic_type, room[i].semantic_type);
        EXPECT_EQ(locations[i].pose.position, room[i].pose.position);
        floors += room[i].semantic_type == xr::PlaneSemanticType::Floor ? 1 : 0;
    }
    EXPECT_EQ(floors, 1);
    EXPECT_EQ(locations[0].extents, engine::Vector2(4.0f, 4.0f));
}

TEST_F(PlaneDetectionTest, APlaneIsATriangleFanWithItsBoundingRectangleAsTextureCoordinates) {
    xr::RoomPlane pentagon;
    pentagon.id = 42;
    // The outline fits a rectangle of 2 by 2. Texture coordinates are the position within it, so
    // (1, 2) becomes (0.5, 1) and (2, 0) becomes (1, 0).
    pentagon.polygon = {{0, 0}, {2, 0}, {2, 1}, {1, 2}, {0, 1}};
    xr::simulated_room().planes = {pentagon};
    const auto d = detector();
    const xr::DetectedPlane plane = PlaneDetection::get_plane(d, 42);
    ASSERT_EQ(plane.vertices.size(), 5u);
    EXPECT_EQ(plane.vertices[3], engine::Vector3(1, 2, 0));
    // The triangles share vertex 0, so five vertices give three triangles. A fan of this kind
    // covers the outline correctly when it is convex.
    EXPECT_EQ(plane.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
    EXPECT_EQ(plane.uvs[1], engine::Vector2(1.0f, 0.0f));
    EXPECT_EQ(plane.uvs[3], engine::Vector2(0.5f, 1.0f));
    EXPECT_THROW(PlaneDetection::get_plane(d, 7), xr::XrError);
    EXPECT_THROW(PlaneDetection::get_plane(xr::PlaneDetector{999}, 42), xr::XrError);
}

TEST_F(PlaneDetectionTest, DetectorsComeAndGoAndTheRoomCanRefuseThem) {
    const auto d = detector();
    EXPECT_EQ(PlaneDetection::live_detector_count(), 1);
    PlaneDetection::destroy_plane_detector(d);
    EXPECT_EQ(PlaneDetection::live_detector_count(), 0);
    // With a destroyed handle, a second destroy throws while beginning a detection returns an
    // error code.
    EXPECT_THROW(PlaneDetection::destroy_plane_detector(d), xr::XrError);
    EXPECT_EQ(PlaneDetection::begin_plane_detection(d), XrResult::ErrorHandleInvalid);

    xr::simulated_room().destroy_fails = true;
    const auto e = detector();
    // A failed destroy throws, but the detector no longer counts as live.
    EXPECT_THROW(PlaneDetection::destroy_plane_detector(e), xr::XrError);
    EXPECT_EQ(PlaneDetection::live_detector_count(), 0);

    xr::simulated_room().extension_available = false;
    EXPECT_FALSE(PlaneDetection::create_plane_detector());
    // The two detectors made above are counted even though both are gone, while the refused
    // creation adds nothing.
    EXPECT_EQ(PlaneDetection::created_detector_count(), 2);
}

TEST(PlaneDetectionNames, ResultsAndStatesAreSpelledAsTheRuntimeSpellsThem) {
    EXPECT_STREQ(xr::to_string(XrResult::Success), "XR_SUCCESS");
    EXPECT_STREQ(xr::to_string(XrResult::ErrorHandleInvalid), "XR_ERROR_HANDLE_INVALID");
    EXPECT_STREQ(xr::to_string(PlaneDetectionState::None), "NONE_EXT");
    EXPECT_STREQ(xr::to_string(PlaneDetectionState::Pending), "PENDING_EXT");
    EXPECT_STREQ(xr::to_string(PlaneDetectionState::Done), "DONE_EXT");
    EXPECT_STREQ(xr::to_string(PlaneDetectionState::Error), "ERROR_EXT");
    EXPECT_STREQ(xr::to_string(PlaneDetectionState::Fatal), "FATAL_EXT");
}

}  // namespace
