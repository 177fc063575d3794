/*
 * Runs plane detection against the simulated room. A detector is a handle into a per-player map;
 * beginning a detection only stamps the time, and its state is worked out from the clock at each
 * query, so nothing runs in between. Results are read from the room as it is at the moment of the
 * call. The usual order is create, begin, poll until Done, then fetch the locations, whose plane
 * ids lead to the meshes.
 */
#include "platform/xr/plane_detection.h"

#include <algorithm>
#include <map>

#include "platform/engine/time.h"
#include "platform/xr/per_player.h"
#include "platform/xr/xr_error.h"

namespace xr {

namespace {

struct Detector {
    // Empty until the first begin; beginning again overwrites it and restarts the wait.
    std::optional<double> begun_at;  // real-time clock
};

struct DetectionState {
    std::map<std::uint64_t, Detector> detectors;
    std::uint64_t last_handle = 0;
    int created = 0;
};

DetectionState& state() {
    return detail::per_player_state<DetectionState>();
}

// Points into the room's own list, so the result holds only until the planes change. With
// duplicate ids the first plane wins.
const RoomPlane* find_plane(std::uint64_t id) {
    for (const RoomPlane& plane : simulated_room().planes) {
        if (plane.id == id) {
            return &plane;
        }
    }
    return nullptr;
}

Detector& require(PlaneDetector detector) {
    auto& detectors = state().detectors;
    auto it = detectors.find(detector.handle);
    if (it == detectors.end()) {
        throw XrError("XR_ERROR_HANDLE_INVALID: unknown plane detector");
    }
    return it->second;
}

}  // namespace

const char* to_string(XrResult result) {
    switch (result) {
        case XrResult::Success:
            return "XR_SUCCESS";
        case XrResult::ErrorValidationFailure:
            return "XR_ERROR_VALIDATION_FAILURE";
        case XrResult::ErrorRuntimeFailure:
            return "XR_ERROR_RUNTIME_FAILURE";
        case XrResult::ErrorFeatureUnsupported:
            return "XR_ERROR_FEATURE_UNSUPPORTED";
        case XrResult::ErrorHandleInvalid:
            return "XR_ERROR_HANDLE_INVALID";
        case XrResult::ErrorCallOrderInvalid:
            return "XR_ERROR_CALL_ORDER_INVALID";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "XR_UNKNOWN_RESULT";
}

const char* to_string(PlaneDetectionState value) {
    switch (value) {
        case PlaneDetectionState::None:
            return "NONE_EXT";
        case PlaneDetectionState::Pending:
            return "PENDING_EXT";
        case PlaneDetectionState::Done:
            return "DONE_EXT";
        case PlaneDetectionState::Error:
            return "ERROR_EXT";
        case PlaneDetectionState::Fatal:
            return "FATAL_EXT";
    }
    return "UNKNOWN_EXT";
}

std::optional<PlaneDetector> PlaneDetection::create_plane_detector() {
    if (!simulated_room().extension_available) {
        return std::nullopt;
    }
    auto& s = state();
    // Incremented before use, so the first handle is 1 and a default PlaneDetector, with handle 0,
    // never matches an entry.
    const std::uint64_t handle = ++s.last_handle;
    s.detectors[handle] = Detector{};
    ++s.created;
    return PlaneDetector{handle};
}

XrResult PlaneDetection::begin_plane_detection(PlaneDetector detector) {
    auto& detectors = state().detectors;
    auto it = detectors.find(detector.handle);
    if (it == detectors.end()) {
        return XrResult::ErrorHandleInvalid;
    }
    it->second.begun_at = engine::Time::realtime_since_startup();
    return XrResult::Success;
}

PlaneDetectionState PlaneDetection::get_plane_detection_state(PlaneDetector detector) {
    auto& detectors = state().detectors;
    auto it = detectors.find(detector.handle);
    if (it == detectors.end() || !it->second.begun_at) {
        return PlaneDetectionState::None;
    }
    const SimulatedRoom& room = simulated_room();
    const double elapsed = engine::Time::realtime_since_startup() - *it->second.begun_at;
    // With a wait of 0.5 seconds, a detection begun at 10.0 is Pending at 10.25 and gives the
    // room's outcome from 10.5 on. Changing the room also affects detections already begun.
    return elapsed < room.pending_seconds ? PlaneDetectionState::Pending : room.outcome;
}

XrResult PlaneDetection::get_plane_detections(PlaneDetector detector, std::vector<PlaneLocation>& locations) {
    // Cleared before the checks, so a failed call leaves an empty list instead of earlier results.
    locations.clear();
    if (state().detectors.count(detector.handle) == 0) {
        return XrResult::ErrorHandleInvalid;
    }
    if (get_plane_detection_state(detector) != PlaneDetectionState::Done) {
        return XrResult::ErrorCallOrderInvalid;
    }
    for (const RoomPlane& plane : simulated_room().planes) {
        PlaneLocation location;
        location.plane_id = plane.id;
        location.pose = plane.pose;
        location.orientation = plane.orientation;
        location.semantic_type = plane.semantic_type;
        location.polygon_buffer_count = 1;
        for (const auto& p : plane.polygon) {
            // Full size of the smallest rectangle centred on the pose that holds the polygon:
            // corners at x = -2 and x = 2 give 4.
            location.extents = glm::max(location.extents, glm::abs(p) * 2.0f);
        }
        locations.push_back(location);
    }
    return XrResult::Success;
}

// Needs a known detector but not a finished detection. A plane with an empty polygon gives an
// empty mesh.
DetectedPlane PlaneDetection::get_plane(PlaneDetector detector, std::uint64_t plane_id) {
    require(detector);
    const RoomPlane* plane = find_plane(plane_id);
    if (plane == nullptr) {
        throw XrError("XR_ERROR_VALIDATION_FAILURE: no plane with id " + std::to_string(plane_id));
    }
    DetectedPlane out;
    if (plane->polygon.empty()) {
        return out;
    }
    engine::Vector2 lo = plane->polygon.front();
    engine::Vector2 hi = lo;
    for (const auto& p : plane->polygon) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The lower limit keeps the division below from being by zero when all points share an x or a
    // y; that texture coordinate then becomes 0.
    const engine::Vector2 size = glm::max(hi - lo, engine::Vector2{1e-6f});
    for (const auto& p : plane->polygon) {
        out.vertices.emplace_back(p.x, p.y, 0.0f);
        // For a polygon from (-2, -2) to (2, 2), the corner (2, -2) maps to (1, 0).
        out.uvs.push_back((p - lo) / size);
    }
    // Fans out from vertex 0, which relies on the polygon being convex. Four vertices give (0, 1,
    // 2) and (0, 2, 3); fewer than three give no triangle.
    for (std::uint32_t i = 1; i + 1 < out.vertices.size(); ++i) {
        out.indices.insert(out.indices.end(), {0u, i, i + 1});
    }
    return out;
}

void PlaneDetection::destroy_plane_detector(PlaneDetector detector) {
    require(detector);
    state().detectors.erase(detector.handle);
    // Tested after the erase, so the handle is already invalid when this throws, and a second
    // attempt fails as an unknown detector.
    if (simulated_room().destroy_fails) {
        throw XrError("XR_ERROR_RUNTIME_FAILURE: the plane detector could not be destroyed");
    }
}

int PlaneDetection::live_detector_count() {
    return static_cast<int>(state().detectors.size());
}

int PlaneDetection::created_detector_count() {
    return state().created;
}

}  // namespace xr
