// The desktop input simulator and the legend of its controls. The tables below are the legend: per group
// of the simulator's actions, each control's label and the desktop key or mouse motion bound to it, then
// the pictures and colours the legend shows.
#include <array>
#include <span>

#include "frontend/legend/binding_visual_controller.h"
#include "frontend/widgets/expandable_panel.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene/controls.h"
#include "scene/menu_scene.h"

namespace app {

namespace {

using tevrin::LegendUIController;
using L = LegendUIController;

struct LegendEntry {
    const char* control;  // its label; the action is named "<group>/<control>"
    const char* binding;
    L::ActionReference L::*reference;
    L::Visual L::*visual;
};

// A hand group's picture: a hand, or a controller while the simulator drives motion controllers.
struct HandPicture {
    engine::Ref<ui::Image> L::*image;
    L::SpritePtr L::*hand_icon;
    L::SpritePtr L::*controller_icon;
    const char* hand_sprite;
    const char* controller_sprite;
};

struct LegendGroup {
    const char* title;  // the group's action-map name
    std::string L::*map_name;
    engine::Ref<engine::GameObject> L::*container;
    std::span<const LegendEntry> entries;
    const HandPicture* picture = nullptr;
};

constexpr LegendEntry kManagerEntries[] = {
    {"Toggle HMD", "H", &L::_managerControllerToggleHMD, &L::_managerToggleHMDVisual},
    {"Toggle Controller", "T", &L::_managerControllerToggleController, &L::_managerToggleControllerVisual},
    {"Toggle Mouse", "M", &L::_managerControllerToggleMouse, &L::_managerToggleMouseVisual},
};

constexpr LegendEntry kCameraEntries[] = {
    {"Move X", "A / D", &L::_cameraControllerMoveX, &L::_cameraMoveXVisual},
    {"Move Y", "Q / E", &L::_cameraControllerMoveY, &L::_cameraMoveYVisual},
    {"Move Z", "W / S", &L::_cameraControllerMoveZ, &L::_cameraMoveZVisual},
    {"Pitch", "Mouse Y", &L::_cameraControllerPitch, &L::_cameraPitchVisual},
    {"Yaw", "Mouse X", &L::_cameraControllerYaw, &L::_cameraYawVisual},
    {"Roll", "Z / X", &L::_cameraControllerRoll, &L::_cameraRollVisual},
};

// A hand moves with the mouse while its toggle key is held.
constexpr LegendEntry kLeftHandEntries[] = {
    {"Toggle", "Left Shift", &L::_leftControllerToggle, &L::_leftToggleVisual},
    {"Move X", "Mouse X", &L::_leftControllerMoveX, &L::_leftMoveXVisual},
    {"Move Y", "Mouse Y", &L::_leftControllerMoveY, &L::_leftMoveYVisual},
    {"Move Z", "Mouse Wheel", &L::_leftControllerMoveZ, &L::_leftMoveZVisual},
    {"Pitch", "Ctrl + Mouse Y", &L::_leftControllerPitch, &L::_leftPitchVisual},
    {"Yaw", "Ctrl + Mouse X", &L::_leftControllerYaw, &L::_leftYawVisual},
    {"Roll", "Ctrl + Mouse Wheel", &L::_leftControllerRoll, &L::_leftRollVisual},
    {"Grip", "Right Mouse Button", &L::_leftControllerGrip, &L::_leftGripVisual},
    {"Trigger", "Left Mouse Button", &L::_leftControllerTrigger, &L::_leftTriggerVisual},
    {"Pose Change", "Middle Mouse Button", &L::_leftControllerPoseChange, &L::_leftPoseChangeVisual},
};

constexpr LegendEntry kRightHandEntries[] = {
    {"Toggle", "Space", &L::_rightControllerToggle, &L::_rightToggleVisual},
    {"Move X", "Mouse X", &L::_rightControllerMoveX, &L::_rightMoveXVisual},
    {"Move Y", "Mouse Y", &L::_rightControllerMoveY, &L::_rightMoveYVisual},
    {"Move Z", "Mouse Wheel", &L::_rightControllerMoveZ, &L::_rightMoveZVisual},
    {"Pitch", "Ctrl + Mouse Y", &L::_rightControllerPitch, &L::_rightPitchVisual},
    {"Yaw", "Ctrl + Mouse X", &L::_rightControllerYaw, &L::_rightYawVisual},
    {"Roll", "Ctrl + Mouse Wheel", &L::_rightControllerRoll, &L::_rightRollVisual},
    {"Grip", "Right Mouse Button", &L::_rightControllerGrip, &L::_rightGripVisual},
    {"Trigger", "Left Mouse Button", &L::_rightControllerTrigger, &L::_rightTriggerVisual},
    {"Pose Change", "Middle Mouse Button", &L::_rightControllerPoseChange, &L::_rightPoseChangeVisual},
};

// One drawing of a hand serves both sides: the legend mirrors it for the right.
constexpr HandPicture kLeftPicture{&L::_leftControllerVisual, &L::LeftHandIcon, &L::LeftControllerIcon,
                                   "hand", "left controller"};
constexpr HandPicture kRightPicture{&L::_rightControllerVisual, &L::RightHandIcon, &L::RightControllerIcon,
                                    "hand", "right controller"};

const std::array<LegendGroup, 4> kGroups{{
    {L::DEFAULT_MANAGER_ACTION_MAP_NAME, &L::_managerActionMapName, &L::_managerVisualsContainer,
     kManagerEntries},
    {L::DEFAULT_CAMERA_ACTION_MAP_NAME, &L::_cameraActionMapName, &L::_cameraVisualsContainer,
     kCameraEntries},
    {L::DEFAULT_LEFT_CONTROLLER_ACTION_MAP_NAME, &L::_leftControllerActionMapName,
     &L::_leftControllerVisualsContainer, kLeftHandEntries, &kLeftPicture},
    {L::DEFAULT_RIGHT_CONTROLLER_ACTION_MAP_NAME, &L::_rightControllerActionMapName,
     &L::_rightControllerVisualsContainer, kRightHandEntries, &kRightPicture},
}};

// Active entries in white, the others greyed; the hand pictures likewise.
constexpr engine::Color kActiveColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kInactiveColor{0.5f, 0.5f, 0.5f, 0.5f};

// Where the legend stands: left of the menu panel as it first shows, facing the user.
constexpr engine::Vector3 kLegendPosition{-1.2f, 1.45f, 1.5f};
constexpr engine::Vector2 kLegendSize{0.64f, 0.24f};
constexpr float kColumnWidth = 0.16f;
constexpr float kRowHeight = 0.016f;
// Above the groups: the title line on the left, the button that folds and unfolds the legend on the right.
constexpr float kHeaderY = kLegendSize.y / 2.0f + 0.02f;
constexpr engine::Vector2 kButtonSize{0.08f, 0.03f};

std::string action_name(const LegendGroup& group, const LegendEntry& entry) {
    return std::string(group.title) + "/" + entry.control;
}

// Row 0 is the column's top line.
engine::Vector2 row_centre(int row) {
    return {0.0f, kLegendSize.y / 2.0f - kRowHeight * (static_cast<float>(row) + 0.5f)};
}

void add_entry(engine::Player& player, engine::GameObject& container, int row, const LegendEntry& entry,
               const std::shared_ptr<xr::InputActionAsset>& actions, const LegendGroup& group,
               LegendUIController& legend) {
    auto& object = add_area(player, container, entry.control, {row_centre(row), {kColumnWidth, kRowHeight}});
    auto& visual = object.add_component<tevrin::BindingVisualController>();
    visual._visualizationColors.normal_color = kActiveColor;
    visual._visualizationColors.disabled_color = kInactiveColor;
    const float half = kColumnWidth / 2.0f;
    visual.ActionNameText =
        &add_label(player, object, "Action", entry.control, {{-half / 2.0f, 0.0f}, {half, kRowHeight}});
    visual.BindingText =
        &add_label(player, object, "Binding", entry.binding, {{half / 2.0f, 0.0f}, {half, kRowHeight}});
    legend.*entry.reference =
        std::make_shared<xr::InputActionReference>(actions->find_action(action_name(group, entry)));
    legend.*entry.visual = &visual;
}

void add_group(engine::Player& player, engine::GameObject& groups, int column, const LegendGroup& group,
               const std::shared_ptr<xr::InputActionAsset>& actions, LegendUIController& legend) {
    const float x = -kLegendSize.x / 2.0f + kColumnWidth * (static_cast<float>(column) + 0.5f);
    auto& container = add_area(player, groups, std::string(group.title) + " Controls",
                               {{x, 0.0f}, {kColumnWidth, kLegendSize.y}});
    legend.*group.map_name = group.title;
    legend.*group.container = &container;
    add_label(player, container, "Title", group.title, {row_centre(0), {kColumnWidth, kRowHeight}});
    int row = 1;
    if (const HandPicture* picture = group.picture) {
        auto& image_object = add_area(player, container, "Picture", {row_centre(2), {0.04f, 3 * kRowHeight}});
        legend.*picture->image = &image_object.add_component<ui::Image>();
        legend.*picture->hand_icon = sprite(picture->hand_sprite);
        legend.*picture->controller_icon = sprite(picture->controller_sprite);
        row += 3;
    }
    for (const LegendEntry& entry : group.entries) {
        add_entry(player, container, row++, entry, actions, group, legend);
    }
}

// Minimised, the legend is its title line; expanded, its groups. It starts minimised.
void add_folding(engine::Player& player, engine::GameObject& object, engine::GameObject& groups,
                 InputLegend& parts) {
    auto& panel = object.add_component<tevrin::ExpandablePanel>();
    parts.panel = &panel;
    panel._expandedPanel = &groups;
    auto& title_line =
        add_area(player, object, "Legend Title Line",
                 {{-kButtonSize.x / 2.0f, kHeaderY}, {kLegendSize.x - kButtonSize.x, kButtonSize.y}});
    add_label(player, title_line, "Title", "Input controls",
              {{0.0f, 0.0f}, {kLegendSize.x - kButtonSize.x, kButtonSize.y}});
    panel._minimizedPanel = &title_line;
    parts.toggle = &add_button(player, object, names::kLegendButton, "Legend",
                               {{(kLegendSize.x - kButtonSize.x) / 2.0f, kHeaderY}, kButtonSize});
    panel.IsToggle = true;
    panel.ButtonIcon = &parts.toggle->game_object().add_component<ui::Image>();
    panel._expandIcon = sprite("expand");
    panel._minimizeIcon = sprite("minimise");
    panel.own(parts.toggle->clicked.connect([&panel] { panel.Toggled(); }));
}

}  // namespace

std::shared_ptr<xr::InputActionAsset> make_simulator_actions() {
    auto actions = std::make_shared<xr::InputActionAsset>();
    for (const LegendGroup& group : kGroups) {
        for (const LegendEntry& entry : group.entries) {
            actions->add_action(action_name(group, entry));
        }
    }
    actions->add_action(names::kControllerDetectedAction);
    return actions;
}

InputLegend add_input_legend(engine::Player& player, const std::shared_ptr<xr::InputActionAsset>& actions) {
    InputLegend parts;
    // The simulator comes first: the legend looks it up when it starts.
    parts.simulator = &player.create_object("Input Simulator").add_component<xr::InputSimulator>();
    parts.simulator->set_controller_detected_action(actions->find_action(names::kControllerDetectedAction));

    // Scene values first; activation then starts the legend on the simulator's state.
    engine::GameObject& object = player.create_object(names::kInputLegend, nullptr, false);
    object.transform().set_position(kLegendPosition);
    object.add_component<ui::RectTransform>().set_size(kLegendSize);
    object.get_component<ui::RectTransform>()->raycast_target = false;
    // Turned about the vertical only, its face toward the user: its forward axis points away, as the
    // panel's does.
    parts.facing = &object.add_component<tevrin::FaceUserYawOnly>();
    parts.facing->_invert = true;
    auto& legend = object.add_component<LegendUIController>();
    parts.legend = &legend;
    legend._inputActions = actions;
    legend.EnabledVisualColor = kActiveColor;
    legend.DisabledVisualColor = kInactiveColor;
    auto& groups = add_area(player, object, "Legend Groups", {{0.0f, 0.0f}, kLegendSize});
    for (std::size_t column = 0; column < kGroups.size(); ++column) {
        add_group(player, groups, static_cast<int>(column), kGroups[column], actions, legend);
    }
    add_folding(player, object, groups, parts);
    object.set_active(true);
    return parts;
}

}  // namespace app
