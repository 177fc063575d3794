/*
 * Keeps named poses as anchors: live ones reached by handle, and a saved list backed by a JSON
 * file. The file is loaded once per player, by whichever call comes first. Creating and destroying
 * write a changed copy of the list before adopting it, so if saving throws, the list in memory
 * stays as it was. Anchors loaded from the file get no handle; they appear only in the persisted
 * list.
 */
#include "platform/xr/spatial_anchors.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/guarded_file.h"
#include "platform/engine/json_text.h"
#include "platform/engine/player.h"
#include "platform/xr/per_player.h"

namespace xr {

namespace {

using nlohmann::json;

struct AnchorState {
    std::map<std::uint64_t, PersistedAnchor> live;
    std::uint64_t last_handle = 0;
    std::optional<std::vector<PersistedAnchor>> persisted;  // loaded on first use
    std::optional<engine::GuardedFile> file;
};

// A file of a few anchors is far below these; larger or deeper is damaged.
constexpr engine::JsonLimits kFileLimits{std::size_t{1} << 20, 8};

std::filesystem::path anchor_file() {
    return engine::Player::current().storage().data_dir() / SpatialAnchors::kFileName;
}

// Rotation is stored as x, y, z, w, while engine::Quaternion takes w first, which is why
// read_anchors starts with index 3.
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

// A file that does not read reads as no anchors and is kept aside at the first write; one that cannot
// be read at all is never replaced in this run. An unreadable entry is skipped.
std::vector<PersistedAnchor> read_anchors(engine::GuardedFile& file) {
    std::vector<PersistedAnchor> out;
    auto text = file.read();
    if (!text) {
        return out;
    }
    std::string why;
    const json root = engine::parse_json_text(*text, kFileLimits, &why);
    // contains is tested before the lookup because operator[] on a const json requires the key to
    // exist.
    if (!root.is_object() || !root.contains("anchors") || !root["anchors"].is_array()) {
        // An empty file simply means no anchors; other text without the list is handed to refuse
        // with a reason.
        if (!text->empty()) {
            file.refuse(std::move(*text), why.empty() ? "it holds no list of anchors" : std::move(why));
        }
        return out;
    }
    for (const json& entry : root["anchors"]) {
        try {
            // Appended only once its fields have been read, so an entry that throws halfway leaves
            // nothing in the result.
            PersistedAnchor a;
            a.id = SerializableGuid(Guid::parse(entry.at("id").get<std::string>()));
            a.name = entry.at("name").get<std::string>();
            const auto& p = entry.at("position");
            const auto& r = entry.at("rotation");
            a.pose.position = {p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()};
            // Restores unit length after rounding or hand editing: a stored (0, 0, 0, 2) loads as
            // (0, 0, 0, 1).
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
    // persisted is set last and marks the load as complete, so if reading throws, the next call
    // tries again.
    if (!s.persisted) {
        s.file.emplace(anchor_file(), kFileLimits.max_bytes, "[SpatialAnchors]: ");
        s.persisted = read_anchors(*s.file);
    }
    return s;
}

// Goes through state, so the existing file has been read before it is first written.
void write_anchors(const std::vector<PersistedAnchor>& anchors) {
    state().file->save(to_json(anchors).dump(2) + "\n");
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

// Leaves pose untouched when the handle is unknown.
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

void SpatialAnchors::destroy_spatial_anchor(SpatialAnchor anchor) {
    auto& s = state();
    const auto it = s.live.find(anchor.handle);
    if (it == s.live.end()) {
        return;
    }
    auto persisted = *s.persisted;
    // Matched by id because names may repeat. If the saved list no longer holds the anchor, the
    // sizes stay equal and nothing is written.
    std::erase_if(persisted, [&](const PersistedAnchor& a) { return a.id == it->second.id; });
    if (persisted.size() != s.persisted->size()) {
        write_anchors(persisted);
        s.persisted = std::move(persisted);
    }
    // Erased last: the comparison above still reads the entry, and if the write throws, the handle
    // stays usable for another attempt.
    s.live.erase(it);
}

// Empties the saved list only; live handles still give their pose, name and id.
void SpatialAnchors::clear_persisted_anchors() {
    auto& s = state();
    write_anchors({});
    s.persisted->clear();
}

std::vector<PersistedAnchor> SpatialAnchors::persisted_anchors() {
    return *state().persisted;
}

}  // namespace xr
