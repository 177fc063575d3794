// The settings page: one control per setting, sending each change to the settings controller; the
// panel follows the stored interaction mode, and the page's near/far switch shows it.
#include "scene/menu_scene.h"

namespace app {

SettingsPage add_settings_page(engine::Player& player, MenuPanel& panel) {
    SettingsPage page;
    // Built hidden: its consumers attach when it is first shown, and take the stored values then.
    auto& workshop = player.create_object("Settings Page Workshop", nullptr, false);
    page.page = &tevrin::SettingsPageTemplate().instantiate(&workshop);
    page.page->set_active(false);
    page.page->set_name(names::kSettingsPage);
    page.page->set_parent(panel.pages.get(), false);
    engine::destroy(workshop);
    page.parts = tevrin::SettingsPageParts::Of(*page.page);

    tevrin::AddNearInteractionModeConsumer(*panel.view_mode);
    panel.view_mode->_nearFarModeToggle = page.parts.nearInteractionSwitch;
    return page;
}

}  // namespace app
