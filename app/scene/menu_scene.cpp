/*
 * Builds the whole menu by calling one builder per part and storing each result in the scene, from
 * which later builders take the references they need. The order of the calls therefore matters: a
 * part must be filled in before it is passed on.
 */
#include "scene/menu_scene.h"

#include "platform/xr/simulated_room.h"

namespace app {

MenuScene add_menu_scene(engine::Player& player, engine::Camera& camera, const SceneServices& services) {
    MenuScene scene;
    // The rig and the legend share this one asset, so the hands follow the same
    // controller-detected action that the simulator is given.
    const auto simulator_actions = make_simulator_actions();
    scene.camera = &camera;
    scene.rig = add_rig(player, camera, *simulator_actions);
    // Each run starts in the standard room; the console can choose another.
    xr::set_simulated_room(xr::SimulatedRoom::standard());
    scene.events = &player.create_object("EventSystem").add_component<ui::EventSystem>();
    scene.pointer = &player.create_object("Desktop Pointer").add_component<ui::DesktopPointer>();
    scene.input = add_input_legend(player, simulator_actions);
    scene.dialogs = add_dialogs_and_toasts(player);
    scene.keyboard = &add_keyboard();
    scene.panel = add_menu_panel(player, services.settings);
    scene.pages = add_page_handler(player, scene.panel);
    scene.connection = add_connection_flow(player, services, scene.panel, scene.pages);
    scene.home = add_home_page(player, scene.panel, scene.connection);
    scene.history = add_history_page(player, scene.panel, scene.connection, scene.rig);
    scene.bookmarks = add_bookmarks_page(player, scene.panel, scene.pages, scene.connection, scene.rig);
    scene.settings = add_settings_page(player, scene.panel);
    scene.alignment = add_alignment_page(player, scene.panel, scene.rig, scene.dialogs);
    scene.origin_enforcer = &add_origin_enforcer(player, scene.rig);
    // Comes after the five pages, since it dereferences each page's object to make the template
    // for its tab.
    add_tab_list(player, scene);
    return scene;
}

}  // namespace app
