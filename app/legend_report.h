// The input legend and the simulated hands as the console shows them.
#pragma once

#include <iosfwd>

#include "scene/menu_scene.h"

namespace app {

// Whether the legend is up and, while it is, every group with its entries: action, binding, and whether
// the simulator drives it now.
void print_input_legend(const MenuScene& scene, std::ostream& out);

// How the simulator drives the hands, in the words of the "hands" command, and whether their meshes show.
void print_hands(const MenuScene& scene, std::ostream& out);
// The "hands" command's word for a controller simulation mode: hand, controller or off.
const char* hands_word(xr::ControllerSimulationMode mode);

}  // namespace app
