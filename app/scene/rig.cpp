// The main camera and the XR rig: the simulated head moves the camera, and each hand holds a ray.
#include "frontend/managers/tevrin_camera_settings_manager.h"
#include "scene/menu_scene.h"

namespace app {

namespace {

constexpr float kEyeHeight = 1.6f;

xr::RayInteractor& add_hand(engine::Player& player, engine::GameObject& rig, const std::string& name,
                            xr::Handedness handedness, engine::Vector3 where) {
    auto& hand = player.create_object(name, &rig);
    hand.transform().set_local_position(where);
    auto& ray_object = player.create_object(name + " Ray", &hand, false);
    auto& ray = ray_object.add_component<xr::RayInteractor>();
    ray.handedness = handedness;
    ray_object.set_active(true);
    return ray;
}

}  // namespace

engine::Camera& add_main_camera(engine::Player& player) {
    auto& object = player.create_object("Main Camera");
    object.set_tag(engine::Camera::kMainCameraTag);
    auto& camera = object.add_component<engine::Camera>();
    object.add_component<tevrin::TevrinCameraSettingsManager>();
    return camera;
}

Rig add_rig(engine::Player& player, engine::Camera& camera) {
    Rig rig;
    rig.root = &player.create_object("XR Rig");
    rig.xr_rig = &rig.root->add_component<xr::XRRig>();
    camera.game_object().set_parent(rig.root, false);
    rig.head = &rig.root->add_component<xr::SimulatedHead>();
    rig.head->set_position({0.0f, kEyeHeight, 0.0f});
    // Hands at rest below the eyes, their rays pointing ahead.
    rig.left_ray = &add_hand(player, *rig.root, "Left Hand", xr::Handedness::Left, {-0.2f, 1.3f, 0.2f});
    rig.right_ray = &add_hand(player, *rig.root, "Right Hand", xr::Handedness::Right, {0.2f, 1.3f, 0.2f});
    return rig;
}

}  // namespace app
