// The connection flow's scene objects: the history's two controllers, then the connection manager that
// the Connect button and the history's connect command hand their address to.
#include "scene/menu_scene.h"

namespace app {

ConnectionFlow add_connection_flow(engine::Player& player, const SceneServices& services,
                                   const MenuPanel& panel, const MenuPages& pages) {
    ConnectionFlow flow;
    // Scene values first, on inactive objects; activation then creates the components.
    auto& history_object = player.create_object("History Controller", nullptr, false);
    flow.history_controller = &history_object.add_component<tevrin::DataControllerHistory>();
    auto& bookmarks_object = player.create_object("Bookmarks Controller", nullptr, false);
    flow.bookmarks_controller = &bookmarks_object.add_component<tevrin::DataControllerBookmarks>();

    auto& manager_object = player.create_object("Connection Manager", nullptr, false);
    flow.manager = &manager_object.add_component<tevrin::ConnectionManager>();
    flow.manager->_historyDataController = flow.history_controller;
    flow.manager->_historyDataSource = services.history.historyDataSource;
    flow.manager->_settingsDataSource = services.settings.settingsDataSource;
    flow.manager->_settingsDataController = services.settings.settingsDataController;
    flow.manager->_viewModeManager = panel.view_mode;
    flow.manager->_activePageHandler = pages.handler;
    flow.manager->_tevrinClientManager = services.client_manager;
    flow.history_controller->_connectionManager = flow.manager;

    history_object.set_active(true);
    bookmarks_object.set_active(true);
    manager_object.set_active(true);
    return flow;
}

}  // namespace app
