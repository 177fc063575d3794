// The headset runtime's planar passthrough: a composition layer that shows the camera image of the world.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace xr {

enum class CompositionLayerType : std::int32_t { Overlay = 1, Underlay = 2 };

// Called when the runtime's passthrough feature ends its session, with the id of each layer it held.
using PassthroughSessionDestroyed = std::function<void(int layer_id)>;

struct PlanarPassthroughLayer {
    int id = 0;
    CompositionLayerType type = CompositionLayerType::Underlay;
    float alpha = 1.0f;
    std::uint32_t composition_depth = 0;
    PassthroughSessionDestroyed on_session_destroyed;
};

class PassthroughRuntime {
  public:
    // Creates a layer and returns its id (ids start at 1 and are never reused).
    static int create_planar_passthrough(CompositionLayerType type, PassthroughSessionDestroyed on_destroyed,
                                         float alpha, std::uint32_t composition_depth);
    static bool destroy_passthrough(int layer_id);
    // The layers alive now, in creation order.
    static std::vector<PlanarPassthroughLayer> layers();
    // How many layers were ever created.
    static int created_count();
    // The runtime's passthrough session ends: every layer goes and its callback runs.
    static void end_session();
};

}  // namespace xr
