// The menu scene as the headset build has it, built in code: one function per part, called in the order
// in which the scene creates its objects. The console drives what is built here through the scene's own
// input path: the desktop pointer, the simulated head and the hands' rays.
#pragma once

#include <memory>
#include <string>

#include "frontend/alignment/alignment_manager.h"
#include "frontend/alignment/object_placer.h"
#include "frontend/alignment/origin_enforcer.h"
#include "frontend/dialogs/dialog_handler.h"
#include "frontend/dialogs/toast_spawner.h"
#include "frontend/history/data_controller_bookmarks.h"
#include "frontend/history/data_controller_history.h"
#include "frontend/history/history_scene.h"
#include "frontend/legend/legend_ui_controller.h"
#include "frontend/managers/connection_controller.h"
#include "frontend/managers/connection_manager.h"
#include "frontend/managers/face_user_yaw_only.h"
#include "frontend/managers/panel_view_mode_manager.h"
#include "frontend/managers/smooth_to_user.h"
#include "frontend/pages/active_page_handler.h"
#include "frontend/pages/data_controller_tabs.h"
#include "frontend/pages/data_source_pages.h"
#include "frontend/pages/tab_list_item_placer.h"
#include "frontend/settings/settings_page_template.h"
#include "frontend/settings/settings_scene.h"
#include "frontend/widgets/expandable_panel.h"
#include "platform/binding/data_source_provider.h"
#include "platform/engine/engine.h"
#include "platform/ui/desktop_pointer.h"
#include "platform/ui/dialog_pool.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input_field.h"
#include "platform/xr/input_simulator.h"
#include "platform/xr/ray_interactor.h"
#include "platform/xr/rigged_hand_mesh_visualizer.h"
#include "platform/xr/simulated_head.h"
#include "platform/xr/xr_rig.h"
#include "runtime/client/core/tevrin_client_manager.h"
#include "runtime/gui/keyboard_manager.h"

namespace app {

// Names of the scene's objects that the console and its users refer to.
namespace names {
inline constexpr const char* kPanel = "Menu Panel";
inline constexpr const char* kPages = "Pages";
inline constexpr const char* kTabs = "Tabs";
inline constexpr const char* kTabIcon = "Icon";  // on each tab: its page's picture
inline constexpr const char* kFollowToggle = "Follow Me";
inline constexpr const char* kHomePage = "Home";
inline constexpr const char* kAddressField = "Address";
inline constexpr const char* kConnectButton = "Connect";
inline constexpr const char* kHistoryPage = "History";
inline constexpr const char* kHistoryList = "HistoryList";      // the list's scroll view
inline constexpr const char* kHistoryScroll = "HistoryScroll";  // its scroll slider
inline constexpr const char* kBookmarksPage = "Bookmarks";
inline constexpr const char* kBookmarksList = "BookmarksList";
inline constexpr const char* kBookmarksScroll = "BookmarksScroll";
inline constexpr const char* kAddBookmarkBar = "Add Bookmark Bar";
inline constexpr const char* kAddBookmarkButton = "Add Bookmark";
inline constexpr const char* kSettingsPage = "Settings";
inline constexpr const char* kAlignmentPage = "Alignment";
inline constexpr const char* kConfirmButton = "Confirm Origin";
inline constexpr const char* kRealignButton = "Realign Origin";
inline constexpr const char* kToast = "Toast";
inline constexpr const char* kInputLegend = "Input Legend";
inline constexpr const char* kLegendButton = "Legend";
// The simulator's action that is pressed while it simulates motion controllers.
inline constexpr const char* kControllerDetectedAction = "Controller Detected";
}  // namespace names

// The head and the two hands.
struct Rig {
    engine::Ref<engine::GameObject> root;
    engine::Ref<xr::XRRig> xr_rig;
    engine::Ref<xr::SimulatedHead> head;
    engine::Ref<xr::RayInteractor> left_ray;
    engine::Ref<xr::RayInteractor> right_ray;
    // Hidden while the simulator reports a controller detected.
    engine::Ref<xr::RiggedHandMeshVisualizer> left_mesh;
    engine::Ref<xr::RiggedHandMeshVisualizer> right_mesh;
};

// The desktop's input simulator and the legend of its controls.
struct InputLegend {
    engine::Ref<xr::InputSimulator> simulator;
    engine::Ref<tevrin::LegendUIController> legend;
    engine::Ref<tevrin::ExpandablePanel> panel;   // expanded: the groups; minimised: a title line
    engine::Ref<tevrin::FaceUserYawOnly> facing;  // keeps the legend turned to the user
    engine::Ref<ui::PressableButton> toggle;      // folds and unfolds the legend
};

struct DialogsAndToasts {
    engine::Ref<ui::DialogPool> pool;
    engine::Ref<tevrin::DialogHandler> handler;
    engine::Ref<tevrin::ToastSpawner> toasts;
};

// What the menu works on, made before it: the stores and the client manager a session runs on.
struct SceneServices {
    tevrin::SettingsScene settings;
    tevrin::HistoryScene history;
    engine::Ref<tevrin::TevrinClientManager> client_manager;
};

struct MenuPanel {
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> pages;  // one child per page; the active one is shown
    engine::Ref<tevrin::PanelViewModeManager> view_mode;
    engine::Ref<tevrin::SmoothToUser> smooth_to_user;
    engine::Ref<ui::PressableButton> follow_toggle;
};

// The tab bar over the pages and what shows one page at a time.
struct MenuPages {
    engine::Ref<tevrin::ActivePageHandler> handler;
    engine::Ref<tevrin::DataControllerTabs> controller;
    engine::Ref<engine::GameObject> tabs;  // the tab bar; its buttons are named by their page's index
    engine::Ref<tevrin::DataSourcePages> source;
    engine::Ref<tevrin::TabListItemPlacer> placer;
};

// The history's controllers and the connection manager, which the pages' commands reach.
struct ConnectionFlow {
    engine::Ref<tevrin::DataControllerHistory> history_controller;
    engine::Ref<tevrin::DataControllerBookmarks> bookmarks_controller;
    engine::Ref<tevrin::ConnectionManager> manager;
};

struct HomePage {
    engine::Ref<engine::GameObject> page;
    engine::Ref<ui::TextInputField> address;
    engine::Ref<ui::PressableButton> connect;
    engine::Ref<tevrin::ConnectionController> connection_controller;
};

// A list page's list object holds its items, named by their index as shown; its slider shows while the
// list is taller than its view.
struct HistoryPage {
    engine::Ref<engine::GameObject> page;
    engine::Ref<engine::GameObject> list;
    engine::Ref<ui::ScrollView> scroll;
    engine::Ref<ui::Slider> slider;
};

struct BookmarksPage {
    engine::Ref<engine::GameObject> page;
    engine::Ref<engine::GameObject> list;
    engine::Ref<ui::ScrollView> scroll;
    engine::Ref<ui::Slider> slider;
    engine::Ref<ui::PressableButton> add;
};

struct SettingsPage {
    engine::Ref<engine::GameObject> page;
    tevrin::SettingsPageParts parts;
};

struct AlignmentPage {
    engine::Ref<engine::GameObject> page;
    engine::Ref<tevrin::AlignmentManager> manager;
    engine::Ref<tevrin::ObjectPlacer> placer;
};

struct MenuScene {
    engine::Ref<engine::Camera> camera;
    Rig rig;
    engine::Ref<ui::EventSystem> events;
    engine::Ref<ui::DesktopPointer> pointer;
    InputLegend input;
    DialogsAndToasts dialogs;
    engine::Ref<tevrin::KeyboardManager> keyboard;
    MenuPanel panel;
    MenuPages pages;
    ConnectionFlow connection;
    HomePage home;
    HistoryPage history;
    BookmarksPage bookmarks;
    SettingsPage settings;
    AlignmentPage alignment;
    engine::Ref<tevrin::OriginEnforcer> origin_enforcer;
};

// Before the stores: they offer themselves through it when created.
binding::GlobalDataSourceProvider& add_data_source_provider(engine::Player& player);

// The main camera with the display-mode component; the settings store takes it when it is added.
engine::Camera& add_main_camera(engine::Player& player);

// Everything after the main camera, the stores and the client manager, in the scene's creation order.
MenuScene add_menu_scene(engine::Player& player, engine::Camera& camera, const SceneServices& services);

// The parts, one a file.
// After the simulator's actions: each hand follows the controller-detected one.
Rig add_rig(engine::Player& player, engine::Camera& camera, const xr::InputActionAsset& actions);
// The desktop input simulator's actions: the legend's and the controller-detected one the hands follow.
std::shared_ptr<xr::InputActionAsset> make_simulator_actions();
InputLegend add_input_legend(engine::Player& player, const std::shared_ptr<xr::InputActionAsset>& actions);
DialogsAndToasts add_dialogs_and_toasts(engine::Player& player);
tevrin::KeyboardManager& add_keyboard();
MenuPanel add_menu_panel(engine::Player& player, const tevrin::SettingsScene& settings);
// The page handler and the tabs controller come before the pages: the alignment page finds the handler.
MenuPages add_page_handler(engine::Player& player, const MenuPanel& panel);
SettingsPage add_settings_page(engine::Player& player, MenuPanel& panel);
// After the history store is offered through the global provider: the controllers find it there.
ConnectionFlow add_connection_flow(engine::Player& player, const SceneServices& services,
                                   const MenuPanel& panel, const MenuPages& pages);
HomePage add_home_page(engine::Player& player, MenuPanel& panel, const ConnectionFlow& connection);
// The list pages after the connection flow: their lists hand the history controller their layouts.
// Their scroll sliders take the hands' rays as poke interactors.
HistoryPage add_history_page(engine::Player& player, MenuPanel& panel, const ConnectionFlow& connection,
                             const Rig& rig);
BookmarksPage add_bookmarks_page(engine::Player& player, MenuPanel& panel, MenuPages& pages,
                                 const ConnectionFlow& connection, const Rig& rig);
AlignmentPage add_alignment_page(engine::Player& player, MenuPanel& panel, const Rig& rig,
                                 const DialogsAndToasts& dialogs);
// Keeps the tracking origin on the floor, where the alignment page places the origin.
tevrin::OriginEnforcer& add_origin_enforcer(engine::Player& player, const Rig& rig);
// The tab bar: one tab per page, in the order of the scene's pages; each page, built in place, is its
// tab's page template.
void add_tab_list(engine::Player& player, MenuScene& scene);
// The title of the page of that index, as its tab shows it; empty when there is none.
std::string page_title(const MenuPages& pages, int index);

}  // namespace app
