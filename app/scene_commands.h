// The console's commands for the menu scene. Each acts through the scene's own input path: the desktop
// pointer presses, selects, types, slides and scrolls; the simulated head looks and moves; the hands'
// rays aim. A command that names nothing on the visible page says so and changes nothing.
#pragma once

#include "console.h"
#include "scene/menu_scene.h"

namespace app {

// Registers the commands and starts printing dialogs and toasts as they appear. The scene must outlive
// the console.
void add_scene_commands(Console& console, engine::Player& player, const MenuScene& scene);

// What "press", "select" and "type" do, for roads walked without a console.
CommandOutcome press_control(const MenuScene& scene, const std::string& name);
CommandOutcome select_field(const MenuScene& scene, const std::string& name);
// Types the text as it is, key by key; "enter" and "backspace" are text here too.
CommandOutcome type_text(const MenuScene& scene, const std::string& text);
CommandOutcome press_enter(const MenuScene& scene);

}  // namespace app
