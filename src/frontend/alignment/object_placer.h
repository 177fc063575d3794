// Supplies the floor point under the placing hand's ray.
#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/physics.h"
#include "platform/xr/hand_controller.h"
#include "platform/xr/ray_interactor.h"

namespace tevrin {

class ObjectPlacer : public engine::MonoBehaviour {
  public:
    // Scene values.
    xr::XRNode _handForPlacement = xr::XRNode::RightHand;
    engine::LayerMask _floorMask = 0;
    engine::Ref<xr::RayInteractor> _leftRayInteractor;
    engine::Ref<xr::RayInteractor> _rightRayInteractor;

    // The nearest hit of the placing ray on a collider of a floor layer, past anything else it meets;
    // none when no floor is under the ray.
    std::optional<engine::RaycastHit> ChosenFloorHit() const;
    // That hit's point; (0, 0, 0) means no floor under the ray.
    engine::Vector3 GetFloorHit() const;

    void Start() override;

  private:
    void FindRayInteractors();
};

}  // namespace tevrin
