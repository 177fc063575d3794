// The input legend and the simulated hands as the console shows them.
#pragma once

#include <iosfwd>

#include "scene/menu_scene.h"

namespace app {

// Whether the legend is up and, while it is, every group with its entries: action, binding, and whether
// the simulator drives it now.
void print_input_legend(const MenuScene& scene, std::ostream& out);

}  // namespace app
