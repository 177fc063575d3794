#include "platform/xr/spatial_anchors.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/files.h"
#include "platform/engine/player.h"
#include "platform/xr/per_player.h"

namespace xr {

namespace {

using nlohmann::json;

struct AnchorState {
    std::map<std::uint64_t, PersistedAnchor> live;
    std::uint64_t last_handle = 0;
    std::optional<std::vector<PersistedAnchor>> persisted;  // loaded on first use
};

std::filesystem::path anchor_file() {
    return engine::Player::current().storage().data_dir() / SpatialAnchors::kFileName;
}

json to_json(const std::vector<PersistedAnchor>& anchors) {
    json list = json::array();
    for (const auto& a : anchors) {
        const auto& p = a.pose.position;
        const auto& r = a.pose.rotation;
        list.push_back({{"id", a.id.guid().to_string()},
                        {"name", a.name},
                        {"position", {p.x, p.y, p.z}},
                        {"rotation", {r.x, r.y, r.z, r.w}}});
    }
    return json{{"anchors", list}};
}

// An unreadable file, or an unreadable entry in it, reads as no anchors.
std::vector<PersistedAnchor> read_anchors() {
    std::vector<PersistedAnchor> out;
    const auto path = anchor_file();
    engine::remove_stale_temporaries(path);
    const auto text = engine::read_file(path);
    if (!text) {
        return out;
    }
    const json root = json::parse(*text, nullptr, false);
    if (!root.is_object() || !root.contains("anchors") || !root["anchors"].is_array()) {
        return out;
    }
    for (const json& entry : root["anchors"]) {
        try {
            PersistedAnchor a;
            a.id = SerializableGuid(Guid::parse(entry.at("id").get<std::string>()));
            a.name = entry.at("name").get<std::string>();
            const auto& p = entry.at("position");
            const auto& r = entry.at("rotation");
            a.pose.position = {p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()};
            a.pose.rotation = glm::normalize(engine::Quaternion(r.at(3).get<float>(), r.at(0).get<float>(),
                                                                r.at(1).get<float>(), r.at(2).get<float>()));
            out.push_back(a);
        } catch (const std::exception&) {
            continue;
        }
    }
    return out;
}

AnchorState& state() {
    auto& s = detail::per_player_state<AnchorState>();
    if (!s.persisted) {
        s.persisted = read_anchors();
    }
    return s;
}

void write_anchors(const std::vector<PersistedAnchor>& anchors) {
    engine::write_file_atomically(anchor_file(), to_json(anchors).dump(2) + "\n");
}

}  // namespace

SpatialAnchor SpatialAnchors::create_spatial_anchor(const std::string& name, const Pose& pose) {
    auto& s = state();
    PersistedAnchor anchor{SerializableGuid(Guid::new_guid()), name, pose};
    auto persisted = *s.persisted;
    persisted.push_back(anchor);
    write_anchors(persisted);
    s.persisted = std::move(persisted);
    const std::uint64_t handle = ++s.last_handle;
    s.live[handle] = std::move(anchor);
    return SpatialAnchor{handle};
}

bool SpatialAnchors::try_get_pose(SpatialAnchor anchor, Pose& pose) {
    auto& live = state().live;
    auto it = live.find(anchor.handle);
    if (it == live.end()) {
        return false;
    }
    pose = it->second.pose;
    return true;
}

std::string SpatialAnchors::get_name(SpatialAnchor anchor) {
    auto& live = state().live;
    auto it = live.find(anchor.handle);
    return it == live.end() ? std::string() : it->second.name;
}

SerializableGuid SpatialAnchors::get_id(SpatialAnchor anchor) {
    auto& live = state().live;
    auto it = live.find(anchor.handle);
    return it == live.end() ? SerializableGuid() : it->second.id;
}

void SpatialAnchors::clear_persisted_anchors() {
    auto& s = state();
    write_anchors({});
    s.persisted->clear();
}

std::vector<PersistedAnchor> SpatialAnchors::persisted_anchors() {
    return *state().persisted;
}

}  // namespace xr
