// Spatial anchors of the headset runtime: an anchor pins a named pose, and every anchor the application
// creates is persisted (spatial_anchors.json in the data directory, replaced atomically) until the
// application clears its persisted anchors. A file that cannot be read at all (a link, a FIFO, no read
// permission) is never replaced in the run: every change that would persist then throws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/xr/pose.h"
#include "platform/xr/serializable_guid.h"

namespace xr {

struct SpatialAnchor {
    std::uint64_t handle = 0;
    bool operator==(const SpatialAnchor&) const = default;
};

struct PersistedAnchor {
    SerializableGuid id;
    std::string name;
    Pose pose;  // tracking space, which is the engine's world frame here
};

class SpatialAnchors {
  public:
    static constexpr const char* kFileName = "spatial_anchors.json";

    // Creates and persists an anchor; throws std::system_error when it cannot be persisted (no anchor is
    // created then).
    static SpatialAnchor create_spatial_anchor(const std::string& name, const Pose& pose);
    // False for an anchor this run does not know.
    static bool try_get_pose(SpatialAnchor anchor, Pose& pose);
    // Empty for an unknown anchor.
    static std::string get_name(SpatialAnchor anchor);
    static SerializableGuid get_id(SpatialAnchor anchor);
    // Releases an anchor of this run: it is no longer located and no longer persisted. Nothing for an
    // anchor this run does not know; throws std::system_error when the file cannot be replaced (the
    // anchor stays then).
    static void destroy_spatial_anchor(SpatialAnchor anchor);
    // Forgets every persisted anchor of the application; anchors of this run stay located. Throws
    // std::system_error when the file cannot be replaced.
    static void clear_persisted_anchors();
    // What survives a restart, in creation order.
    static std::vector<PersistedAnchor> persisted_anchors();
};

}  // namespace xr
