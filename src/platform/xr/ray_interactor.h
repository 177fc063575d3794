// A hand's or controller's ray: where it points from, and what it currently hits. It is a pointer of the
// UI event system, which updates the hits from its casts each frame; components that place things along
// the ray read them.
#pragma once

#include <vector>

#include "platform/engine/physics.h"
#include "platform/ui/pointer.h"

namespace xr {

enum class Handedness { None, Left, Right };

class RayInteractor : public ui::Pointer {
  public:
    // Scene value; max_distance and raycast_mask are the pointer's.
    Handedness handedness = Handedness::None;

    // From the object's position along its forward axis.
    engine::Ray ray() const;
    std::optional<engine::Ray> aim() const override { return ray(); }

    // Nearest first, on colliders and UI rectangles; empty when the ray hits nothing on its mask.
    const std::vector<engine::RaycastHit>& current_hits() const { return hits_; }
    void set_current_hits(std::vector<engine::RaycastHit> hits) { hits_ = std::move(hits); }
    // Casts the ray now, as the event system does, and keeps the result as the current hits.
    void update_hits();

  protected:
    void on_hits(const std::vector<engine::RaycastHit>& hits) override { hits_ = hits; }

  private:
    std::vector<engine::RaycastHit> hits_;
};

}  // namespace xr
