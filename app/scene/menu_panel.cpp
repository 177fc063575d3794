// The menu panel: a title, the follow toggle and the pages, placed by its view-mode manager; and the
// keyboard its text fields type on.
#include "frontend/managers/smooth_to_user.h"
#include "platform/ui/rect_transform.h"
#include "runtime/gui/keyboard_layout.h"
#include "scene/controls.h"
#include "scene/menu_scene.h"

namespace app {

namespace {

constexpr engine::Vector2 kPanelSize{0.5f, 0.35f};

}  // namespace

MenuPanel add_menu_panel(engine::Player& player, const tevrin::SettingsScene& settings) {
    MenuPanel parts;
    // Scene values first; activation then places the panel by the stored interaction mode.
    parts.panel = &player.create_object(names::kPanel, nullptr, false);
    parts.panel->add_component<ui::RectTransform>().set_size(kPanelSize);
    parts.view_mode = &parts.panel->add_component<tevrin::PanelViewModeManager>();
    parts.view_mode->_settingsDataSource = settings.settingsDataSource;
    // After the view-mode manager, which it finds on the panel: it glides the panel in front of the user at
    // start and when the application comes back to the foreground.
    parts.smooth_to_user = &parts.panel->add_component<tevrin::SmoothToUser>();
    // The near/far toggle (_nearFarModeToggle) belongs to the settings page.

    add_label(player, *parts.panel, "Title", "Tevrin", {{-0.15f, 0.15f}, {0.15f, 0.03f}});
    parts.follow_toggle = &add_button(player, *parts.panel, names::kFollowToggle, "Follow me",
                                      {{0.18f, 0.15f}, {0.1f, 0.03f}}, true);
    auto* view_mode = parts.view_mode.get();
    // Whatever switches following (the user here, the connection flow after a session), the toggle shows it.
    view_mode->_followToggle = parts.follow_toggle;
    // The user's flip only: the manager sets the toggle without it.
    view_mode->own(parts.follow_toggle->switched.connect([view_mode](bool follow) {
        view_mode->ToggleFollowingUser(view_mode->NearInteractionModeEnabled(), follow);
    }));

    // Each page is a child of "Pages"; the page handler shows one at a time.
    parts.pages = &player.create_object(names::kPages, parts.panel.get());
    parts.panel->set_active(true);
    return parts;
}

tevrin::KeyboardManager& add_keyboard() {
    return *engine::instantiate(tevrin::KeyboardTemplate()).get_component<tevrin::KeyboardManager>();
}

}  // namespace app
