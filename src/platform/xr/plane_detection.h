// Plane detection of the headset runtime (the published plane-detection extension), run against the
// simulated room.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/xr/pose.h"
#include "platform/xr/simulated_room.h"

namespace xr {

// The runtime's result codes that this layer returns.
enum class XrResult : std::int32_t {
    Success = 0,
    ErrorValidationFailure = -1,
    ErrorRuntimeFailure = -2,
    ErrorFeatureUnsupported = -8,
    ErrorHandleInvalid = -12,
    ErrorCallOrderInvalid = -37,
};

// The runtime's own spelling: "XR_SUCCESS", "XR_ERROR_HANDLE_INVALID", ...
const char* to_string(XrResult result);
// The layer's names: "NONE_EXT", "PENDING_EXT", "DONE_EXT", "ERROR_EXT", "FATAL_EXT".
const char* to_string(PlaneDetectionState state);

struct PlaneDetector {
    std::uint64_t handle = 0;
    bool operator==(const PlaneDetector&) const = default;
};

// One detection result.
struct PlaneLocation {
    std::uint64_t plane_id = 0;
    Pose pose;
    engine::Vector2 extents{0.0f};
    PlaneOrientation orientation = PlaneOrientation::HorizontalUpward;
    PlaneSemanticType semantic_type = PlaneSemanticType::Undefined;
    std::uint32_t polygon_buffer_count = 0;
};

// One plane's polygon as a mesh in the plane's own frame.
struct DetectedPlane {
    std::vector<engine::Vector3> vertices;
    std::vector<std::uint32_t> indices;  // a triangle fan over the polygon
    std::vector<engine::Vector2> uvs;    // the polygon's bounding rectangle mapped to [0, 1]
};

class PlaneDetection {
  public:
    // Empty when the extension is not available.
    static std::optional<PlaneDetector> create_plane_detector();
    // Starts a detection with the default request (every semantic type, the whole room).
    static XrResult begin_plane_detection(PlaneDetector detector);
    // None before a detection began or for an unknown detector.
    static PlaneDetectionState get_plane_detection_state(PlaneDetector detector);
    // Only a finished detection has results; any other state gives ErrorCallOrderInvalid.
    static XrResult get_plane_detections(PlaneDetector detector, std::vector<PlaneLocation>& locations);
    // Throws XrError for an unknown detector or plane id.
    static DetectedPlane get_plane(PlaneDetector detector, std::uint64_t plane_id);
    // Throws XrError for an unknown detector, or when the room makes destroying fail.
    static void destroy_plane_detector(PlaneDetector detector);

    // For tests and the console.
    static int live_detector_count();
    static int created_detector_count();
};

}  // namespace xr
