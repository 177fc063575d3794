// The origin's alignment as the console shows it while the alignment page is up: where the placement
// stands, the floor planes and the one under the placing ray, the confirmed origin and the saved anchor.
#pragma once

#include <iosfwd>

#include "scene/menu_scene.h"

namespace app {

void print_alignment(const MenuScene& scene, std::ostream& out);

}  // namespace app
