/*
 * Checks that a hand's ray can act and meets something it may press, then sends a press and a
 * release through the scene's events. The checks come before the ray's pressed state is touched,
 * so a refusal leaves it as it was.
 */
#include "hand_select.h"

#include <algorithm>

#include "platform/ui/pointer.h"
#include "scene_report.h"

namespace app {

xr::RayInteractor* hand_ray(const MenuScene& scene, const std::string& hand) {
    return hand == "left" ? scene.rig.left_ray.get() : hand == "right" ? scene.rig.right_ray.get() : nullptr;
}

CommandOutcome trigger_hand(const MenuScene& scene, const std::string& hand) {
    xr::RayInteractor* ray = hand_ray(scene, hand);
    if (ray == nullptr) {
        return CommandOutcome::refused("HAND must be left or right");
    }
    if (scene.input.simulator->controller_simulation_mode() == xr::ControllerSimulationMode::Disabled) {
        return CommandOutcome::refused(
            "the hands are not simulated; \"hands hand\" or \"hands controller\" first");
    }
    if (!ray->is_active_and_enabled()) {
        return CommandOutcome::refused("the " + hand + " hand's ray is off");
    }
    const auto hits = ui::raycast_pointer(ray->ray(), ray->max_distance, ray->raycast_mask);
    if (hits.empty()) {
        return CommandOutcome::refused("the " + hand + " hand's ray meets nothing; \"aim\" it first");
    }
    const auto dialogs = shown_dialogs(scene);
    // Only the first hit counts, and with several dialogs up it is enough that the hit lies within
    // one of them.
    if (!dialogs.empty() && std::none_of(dialogs.begin(), dialogs.end(), [&](const ui::Dialog* dialog) {
            const engine::GameObject* hit = hits.front().game_object.get();
            return hit != nullptr && hit->is_child_of(dialog->game_object());
        })) {
        return CommandOutcome::refused(kDialogOpenRefusal);
    }
    ray->set_pressed(true);
    // Must run between the two set_pressed calls, or the release would replace the press before
    // the events had seen it.
    scene.events->process(*ray);
    ray->set_pressed(false);
    scene.events->process(*ray);
    return CommandOutcome::done();
}

}  // namespace app
