// The room the simulated headset sees: the planes its detection finds and how a detection goes. Tests and
// the console choose the room; each player starts with the standard one.
//
// A plane's pose is given in the engine's world frame. Its polygon lies in the pose's x-y plane (z = 0),
// as the runtime delivers it; a plane object turned -90 degrees about its local x axis from that pose lays
// the polygon into the pose's x-z plane, with the pose's up axis as the face normal.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/math.h"
#include "platform/xr/pose.h"

namespace xr {

// Numbering of the published plane-detection extension.
enum class PlaneDetectionState : std::int32_t { None = 0, Pending = 1, Done = 2, Error = 3, Fatal = 4 };
enum class PlaneSemanticType : std::int32_t { Undefined = 0, Ceiling = 1, Floor = 2, Wall = 3, Platform = 4 };
enum class PlaneOrientation : std::int32_t {
    HorizontalUpward = 0,
    HorizontalDownward = 1,
    Vertical = 2,
    Arbitrary = 3,
};

struct RoomPlane {
    std::uint64_t id = 0;
    Pose pose;
    PlaneOrientation orientation = PlaneOrientation::HorizontalUpward;
    PlaneSemanticType semantic_type = PlaneSemanticType::Floor;
    std::vector<engine::Vector2> polygon;  // convex, counter-clockwise in the plane's x-y
};

struct SimulatedRoom {
    std::vector<RoomPlane> planes;
    // A begun detection stays pending this long (seconds of the player's real-time clock), then ends in
    // `outcome`. Infinity keeps it pending.
    double pending_seconds = 0.5;
    PlaneDetectionState outcome = PlaneDetectionState::Done;
    // Without the extension no detector can be created.
    bool extension_available = true;
    // Destroying a detector fails (the detector is gone all the same).
    bool destroy_fails = false;

    static constexpr double kForever = std::numeric_limits<double>::infinity();

    // A 4 m x 4 m floor around the origin, a raised platform, four walls and a ceiling.
    static SimulatedRoom standard();
    // A horizontal, upward rectangle of the given size centred on `center`.
    static RoomPlane rectangle(std::uint64_t id, PlaneSemanticType type, engine::Vector3 center, float width,
                               float depth);
};

// The room of the current player.
SimulatedRoom& simulated_room();
void set_simulated_room(SimulatedRoom room);

}  // namespace xr
