// The home page: the server's address, typed on the keyboard, and the button that connects to it.
#include "scene/controls.h"
#include "scene/menu_scene.h"

namespace app {

HomePage add_home_page(engine::Player& player, MenuPanel& panel, const ConnectionFlow& connection) {
    HomePage page;
    page.page = &player.create_object(names::kHomePage, panel.pages.get());
    add_label(player, *page.page, "Address Caption", "Server address (IP or name, :port optional)",
              {{0.0f, 0.08f}, {0.3f, 0.03f}});
    page.address =
        &add_keyboard_text_field(player, *page.page, names::kAddressField, {{0.0f, 0.04f}, {0.3f, 0.04f}});
    page.connect =
        &add_button(player, *page.page, names::kConnectButton, "Connect", {{0.0f, -0.03f}, {0.12f, 0.04f}});
    // Connect: connect to the address field's text.
    page.connection_controller = &page.page->add_component<tevrin::ConnectionController>();
    page.connection_controller->_connectionManager = connection.manager;
    page.connection_controller->_ipInputField = page.address;
    page.connection_controller->_connectButton = page.connect;
    auto* controller = page.connection_controller.get();
    controller->own(page.connect->clicked.connect([controller] { controller->ConnectButtonClicked(); }));
    return page;
}

}  // namespace app
