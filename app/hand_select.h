// A hand's select from the console: the pinch (or the controller's trigger) pressed and released through
// the hand's own ray, on whatever the ray meets first, as the headset's hand would.
#pragma once

#include <string>

#include "command_table.h"
#include "scene/menu_scene.h"

namespace app {

// The ray of the "left" or "right" hand; null for any other word.
xr::RayInteractor* hand_ray(const MenuScene& scene, const std::string& hand);

// Presses and releases the hand's select: a floor plane under the ray is selected, a control is pressed.
// Refused, changing nothing, when the ray meets nothing, the hands are not simulated, or a dialog is open
// and the ray is not on one of its buttons.
CommandOutcome trigger_hand(const MenuScene& scene, const std::string& hand);

}  // namespace app
