/*
 * Turns the ray of one hand into a floor point. Start completes the two interactor references from
 * the scene if either is unset. After that, a query picks the interactor for _handForPlacement and
 * walks its current hits; nothing is cached, so each call reflects the ray at that moment.
 */
#include "frontend/alignment/object_placer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"

namespace tevrin {

std::optional<engine::RaycastHit> ObjectPlacer::ChosenFloorHit() const {
    // Any value other than RightHand selects the left interactor.
    const auto& interactor =
        _handForPlacement == xr::XRNode::RightHand ? _rightRayInteractor : _leftRayInteractor;
    if (!interactor) {
        return std::nullopt;
    }
    // A panel, a toast or the keyboard between the hand and the floor has no collider: the floor still
    // counts.
    for (const engine::RaycastHit& hit : interactor->current_hits()) {
        if (!hit.collider) {
            continue;
        }
        const int layer = hit.collider->game_object().layer();
        // The range test comes first because the mask holds one bit per layer, 0 to 31. With a
        // mask of 256 (bit 8), layer 8 passes, while layer 5 gives 256 & 32 = 0 and the walk goes
        // on.
        if (layer >= 0 && layer <= 31 && (_floorMask & engine::layer_bit(layer)) != 0) {
            return hit;
        }
    }
    return std::nullopt;
}

engine::Vector3 ObjectPlacer::GetFloorHit() const {
    const auto hit = ChosenFloorHit();
    return hit ? hit->point : engine::Vector3{0.0f};
}

void ObjectPlacer::Start() {
    if (!_leftRayInteractor || !_rightRayInteractor) {
        FindRayInteractors();
    }
    if (!_leftRayInteractor) {
        engine::Log::error(
            "Left Ray Interactor not found in ObjectPlacer. Make sure you reference it via inspector or the "
            "script is able to get it automatically");
    }
    if (!_rightRayInteractor) {
        engine::Log::error(
            "Right Ray Interactor not found in ObjectPlacer. Make sure you reference it via inspector or the "
            "script is able to get it automatically");
    }
}

void ObjectPlacer::FindRayInteractors() {
    for (xr::RayInteractor* interactor : engine::find_objects_of_type<xr::RayInteractor>(true)) {
        const engine::GameObject& object = interactor->game_object();
        // An interactor on an object without a parent is passed over.
        if (object.parent() == nullptr) {
            continue;
        }
        switch (interactor->handedness) {
            case xr::Handedness::Right:
                // The search assigns without testing for an earlier match, so the last interactor
                // found for a hand is kept.
                _rightRayInteractor = interactor;
                break;
            case xr::Handedness::Left:
                _leftRayInteractor = interactor;
                break;
            case xr::Handedness::None: {
                // Without a handedness of its own, the interactor takes the hand of the controller
                // found from its object upwards; with no controller it is ignored.
                const auto* controller = object.get_component_in_parent<xr::ArticulatedHandController>(true);
                if (controller == nullptr) {
                    break;
                }
                if (controller->hand_node == xr::XRNode::LeftHand) {
                    _leftRayInteractor = interactor;
                } else if (controller->hand_node == xr::XRNode::RightHand) {
                    _rightRayInteractor = interactor;
                }
                break;
            }
        }
    }
}

}  // namespace tevrin
