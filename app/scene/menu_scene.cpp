#include "scene/menu_scene.h"

#include "platform/xr/simulated_room.h"

namespace app {

MenuScene add_menu_scene(engine::Player& player, engine::Camera& camera, const SceneServices& services) {
    MenuScene scene;
    scene.camera = &camera;
    scene.rig = add_rig(player, camera);
    // Each run starts in the standard room; the console can choose another.
    xr::set_simulated_room(xr::SimulatedRoom::standard());
    scene.events = &player.create_object("EventSystem").add_component<ui::EventSystem>();
    scene.pointer = &player.create_object("Desktop Pointer").add_component<ui::DesktopPointer>();
    scene.dialogs = add_dialogs_and_toasts(player);
    scene.keyboard = &add_keyboard();
    scene.panel = add_menu_panel(player, services.settings);
    scene.connection = add_connection_flow(player, services, scene.panel);
    scene.home = add_home_page(player, scene.panel, scene.connection);
    // The history, bookmarks and settings pages go here, in the tab list's order, as they land.
    scene.alignment = add_alignment_page(player, scene.panel, scene.rig, scene.dialogs);
    return scene;
}

}  // namespace app
