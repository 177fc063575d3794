// The main camera and the XR rig: the simulated head moves the camera, and each hand holds a ray and a
// hand mesh.
#include "frontend/legend/hide_hand_visualization_controller.h"
#include "frontend/managers/tevrin_camera_settings_manager.h"
#include "platform/xr/rigged_hand_mesh_visualizer.h"
#include "scene/menu_scene.h"

namespace app {

namespace {

constexpr float kEyeHeight = 1.6f;

struct Hand {
    xr::RayInteractor* ray = nullptr;
    xr::RiggedHandMeshVisualizer* mesh = nullptr;
};

// A hand holds its ray and its mesh; the mesh hides while the simulator reports a controller detected.
Hand add_hand(engine::Player& player, engine::GameObject& rig, const std::string& name,
              xr::Handedness handedness, engine::Vector3 where, const xr::InputActionAsset& actions) {
    Hand parts;
    // Scene values first; activation then finds the mesh and follows the action.
    auto& hand = player.create_object(name, &rig, false);
    hand.transform().set_local_position(where);
    auto& ray_object = player.create_object(name + " Ray", &hand, false);
    parts.ray = &ray_object.add_component<xr::RayInteractor>();
    parts.ray->handedness = handedness;
    ray_object.set_active(true);
    parts.mesh = &player.create_object(name + " Mesh", &hand).add_component<xr::RiggedHandMeshVisualizer>();
    parts.mesh->hand_node = handedness == xr::Handedness::Left ? xr::XRNode::LeftHand : xr::XRNode::RightHand;
    auto& visualization = hand.add_component<tevrin::HideHandVisualizationController>();
    visualization.controllerDetectedAction = xr::InputActionProperty::by_reference(
        std::make_shared<xr::InputActionReference>(actions.find_action(names::kControllerDetectedAction)));
    hand.set_active(true);
    return parts;
}

}  // namespace

engine::Camera& add_main_camera(engine::Player& player) {
    auto& object = player.create_object("Main Camera");
    object.set_tag(engine::Camera::kMainCameraTag);
    auto& camera = object.add_component<engine::Camera>();
    object.add_component<tevrin::TevrinCameraSettingsManager>();
    return camera;
}

Rig add_rig(engine::Player& player, engine::Camera& camera, const xr::InputActionAsset& actions) {
    Rig rig;
    rig.root = &player.create_object("XR Rig");
    rig.xr_rig = &rig.root->add_component<xr::XRRig>();
    camera.game_object().set_parent(rig.root.get(), false);
    rig.head = &rig.root->add_component<xr::SimulatedHead>();
    rig.head->set_position({0.0f, kEyeHeight, 0.0f});
    // Hands at rest below the eyes, their rays pointing ahead.
    const Hand left =
        add_hand(player, *rig.root, "Left Hand", xr::Handedness::Left, {-0.2f, 1.3f, 0.2f}, actions);
    const Hand right =
        add_hand(player, *rig.root, "Right Hand", xr::Handedness::Right, {0.2f, 1.3f, 0.2f}, actions);
    rig.left_ray = left.ray;
    rig.left_mesh = left.mesh;
    rig.right_ray = right.ray;
    rig.right_mesh = right.mesh;
    return rig;
}

}  // namespace app
