// The home page: the server's address, typed on the keyboard, and the button that connects to it.
#include "scene/controls.h"
#include "scene/menu_scene.h"

namespace app {

HomePage add_home_page(engine::Player& player, MenuPanel& panel) {
    HomePage page;
    page.page = &player.create_object(names::kHomePage, panel.pages);
    add_label(player, *page.page, "Address Caption", "Server address (IP or IP:port)",
              {{0.0f, 0.08f}, {0.3f, 0.03f}});
    page.address =
        &add_keyboard_text_field(player, *page.page, names::kAddressField, {{0.0f, 0.04f}, {0.3f, 0.04f}});
    page.connect =
        &add_button(player, *page.page, names::kConnectButton, "Connect", {{0.0f, -0.03f}, {0.12f, 0.04f}});
    // The connection flow's ConnectionController gives the Connect button its command when it lands:
    // connect to the address field's text.
    return page;
}

}  // namespace app
