// A hand's or controller's ray: where it points from, and what it currently hits. The input path updates
// the hits each frame; components that place things along the ray read them.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/physics.h"

namespace xr {

enum class Handedness { None, Left, Right };

class RayInteractor : public engine::MonoBehaviour {
  public:
    // Scene values.
    Handedness handedness = Handedness::None;
    float max_distance = 10.0f;
    engine::LayerMask raycast_mask = engine::kAllLayers;

    // From the object's position along its forward axis.
    engine::Ray ray() const;

    // Nearest first; empty when the ray hits nothing on its mask.
    const std::vector<engine::RaycastHit>& current_hits() const { return hits_; }
    void set_current_hits(std::vector<engine::RaycastHit> hits) { hits_ = std::move(hits); }
    // Casts the ray now and keeps the result as the current hits.
    void update_hits();

  private:
    std::vector<engine::RaycastHit> hits_;
};

}  // namespace xr
