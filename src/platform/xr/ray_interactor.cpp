/*
 * Builds a ray from the object's transform and stores what the UI pointer cast returns for it.
 */
#include "platform/xr/ray_interactor.h"

#include "platform/engine/game_object.h"

namespace xr {

engine::Ray RayInteractor::ray() const {
    return engine::Ray{transform().position(), transform().forward()};
}

void RayInteractor::update_hits() {
    hits_ = ui::raycast_pointer(ray(), max_distance, raycast_mask);
}

}  // namespace xr
