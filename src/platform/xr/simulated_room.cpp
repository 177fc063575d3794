/*
 * Builds the standard room and keeps one room per player, created on first access. Its planes come
 * from two helpers, one for horizontal rectangles and one for walls, which both centre the polygon
 * on the pose. Callers get a reference to the stored room, so edits through it take effect at
 * once, while setting a room replaces it whole.
 */
#include "platform/xr/simulated_room.h"

#include "platform/xr/per_player.h"

namespace xr {

namespace {

struct RoomState {
    SimulatedRoom room = SimulatedRoom::standard();
};

std::vector<engine::Vector2> centred_rectangle(float width, float height) {
    const float w = width * 0.5f;
    const float h = height * 0.5f;
    // Counter-clockwise, as RoomPlane requires: 4 by 2.6 runs from (-2, -1.3) to (2, 1.3).
    return {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
}

// The heading must match the wall's side: at z = 2 a heading of 0 turns the up axis to -z, and at
// x = 2 a heading of 90 turns it to -x.
RoomPlane wall(std::uint64_t id, engine::Vector3 center, float heading_degrees) {
    RoomPlane plane;
    plane.id = id;
    plane.semantic_type = PlaneSemanticType::Wall;
    plane.orientation = PlaneOrientation::Vertical;
    plane.pose.position = center;
    // Up axis turned to face the room's centre.
    plane.pose.rotation =
        engine::angle_axis(heading_degrees, engine::kUp) * engine::angle_axis(-90.0f, engine::kRight);
    plane.polygon = centred_rectangle(4.0f, 2.6f);
    return plane;
}

}  // namespace

RoomPlane SimulatedRoom::rectangle(std::uint64_t id, PlaneSemanticType type, engine::Vector3 center,
                                   float width, float depth) {
    RoomPlane plane;
    plane.id = id;
    plane.semantic_type = type;
    plane.orientation = PlaneOrientation::HorizontalUpward;
    plane.pose.position = center;
    plane.polygon = centred_rectangle(width, depth);
    return plane;
}

SimulatedRoom SimulatedRoom::standard() {
    SimulatedRoom room;
    room.planes.push_back(rectangle(1, PlaneSemanticType::Floor, {0.0f, 0.0f, 0.0f}, 4.0f, 4.0f));
    room.planes.push_back(rectangle(2, PlaneSemanticType::Platform, {1.2f, 0.45f, 1.2f}, 0.8f, 0.8f));
    room.planes.push_back(wall(3, {0.0f, 1.3f, 2.0f}, 0.0f));
    room.planes.push_back(wall(4, {2.0f, 1.3f, 0.0f}, 90.0f));
    room.planes.push_back(wall(5, {0.0f, 1.3f, -2.0f}, 180.0f));
    room.planes.push_back(wall(6, {-2.0f, 1.3f, 0.0f}, -90.0f));
    RoomPlane ceiling = rectangle(7, PlaneSemanticType::Ceiling, {0.0f, 2.6f, 0.0f}, 4.0f, 4.0f);
    ceiling.orientation = PlaneOrientation::HorizontalDownward;
    // rectangle leaves the pose unrotated, facing up; half a turn about the right axis points the
    // face normal down into the room.
    ceiling.pose.rotation = engine::angle_axis(180.0f, engine::kRight);
    room.planes.push_back(ceiling);
    return room;
}

SimulatedRoom& simulated_room() {
    return detail::per_player_state<RoomState>().room;
}

void set_simulated_room(SimulatedRoom room) {
    simulated_room() = std::move(room);
}

}  // namespace xr
