/*
 * Keeps the live passthrough layers in one shared list, guarded by a mutex that each entry point
 * takes. Creating appends a layer, destroying removes it by id, and ending the session empties the
 * list and then runs the callbacks. The id counter and the creation count carry on across
 * sessions.
 */
#include "platform/xr/passthrough_underlay.h"

#include <algorithm>
#include <mutex>

namespace xr {

namespace {

struct State {
    std::mutex mutex;
    std::vector<PlanarPassthroughLayer> layers;
    int next_id = 1;
    int created = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

int PassthroughRuntime::create_planar_passthrough(CompositionLayerType type,
                                                  PassthroughSessionDestroyed on_destroyed, float alpha,
                                                  std::uint32_t composition_depth) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    const int id = s.next_id++;
    ++s.created;
    s.layers.push_back({id, type, alpha, composition_depth, std::move(on_destroyed)});
    return id;
}

// Does not call on_session_destroyed, which runs only from end_session; an unknown id gives false.
bool PassthroughRuntime::destroy_passthrough(int layer_id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    const auto it = std::find_if(s.layers.begin(), s.layers.end(),
                                 [&](const auto& layer) { return layer.id == layer_id; });
    if (it == s.layers.end()) {
        return false;
    }
    s.layers.erase(it);
    return true;
}

// Returns a copy made under the lock, so the caller can walk it while layers come and go.
std::vector<PlanarPassthroughLayer> PassthroughRuntime::layers() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.layers;
}

int PassthroughRuntime::created_count() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.created;
}

void PassthroughRuntime::end_session() {
    std::vector<PlanarPassthroughLayer> ended;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        // The swap empties the shared list before any callback runs, so a layer created in a
        // callback survives this call.
        ended.swap(s.layers);
    }
    // Outside the lock: a callback may create a new layer.
    for (const auto& layer : ended) {
        if (layer.on_session_destroyed) {
            layer.on_session_destroyed(layer.id);
        }
    }
}

}  // namespace xr
