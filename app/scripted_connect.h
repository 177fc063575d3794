// The main road from the menu, walked for --connect: the text typed into the home page's address field
// on the in-scene keyboard, Connect pressed, the dialog that ends the road read out and dismissed.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/engine/player.h"
#include "scene/menu_scene.h"

namespace app {

// Runs the scene's frames until the road's end and asks the application to quit. Prints the dialog's
// header and body on `out`; the exit status says which dialog it was (see client_options.h), or
// kUsageExitCode when the keyboard cannot type the text.
int run_scripted_connect(engine::Player& player, const MenuScene& scene, const std::string& text,
                         std::ostream& out, std::ostream& err);

}  // namespace app
