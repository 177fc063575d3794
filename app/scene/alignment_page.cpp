// The origin's alignment: the page with its start, reload and delete buttons and its component, the
// confirm and realign buttons, the origin marker with its handles, the floor planes the scan shows, and the
// placer that reads the floor under the right hand's ray.
#include "frontend/alignment/alignment_controller.h"
#include "platform/xr/bounds_control.h"
#include "platform/xr/mesh.h"
#include "platform/xr/simple_interactable.h"
#include "scene/controls.h"
#include "scene/menu_scene.h"

namespace app {

namespace {

// The layer of the detected floor planes, which the placer's ray looks for.
constexpr int kFloorLayer = 9;

constexpr const char* kStartAlignmentButton = "Place Origin";
constexpr const char* kReloadAnchorButton = "Reload Origin";
constexpr const char* kDeleteAnchorButton = "Delete Origin";

engine::Template floor_plane_template(engine::Player& player) {
    return engine::Template("Floor Plane", [&player](engine::GameObject* parent) -> engine::GameObject& {
        auto& root = player.create_object("Floor Plane", parent, false);
        root.set_layer(kFloorLayer);
        root.add_component<xr::MeshFilter>();
        root.add_component<xr::MeshCollider>();
        root.add_component<xr::SimpleInteractable>();
        return root;
    });
}

}  // namespace

AlignmentPage add_alignment_page(engine::Player& player, MenuPanel& panel, const Rig& rig,
                                 const DialogsAndToasts& dialogs) {
    AlignmentPage page;
    // Shown from its tab; the alignment page's own component comes with it.
    page.page = &player.create_object(names::kAlignmentPage, panel.pages.get(), false);
    add_label(player, *page.page, "Alignment Caption", "Place the origin on the floor",
              {{0.0f, 0.08f}, {0.3f, 0.03f}});
    auto& confirm =
        add_button(player, *page.page, names::kConfirmButton, "Confirm", {{-0.08f, -0.03f}, {0.12f, 0.04f}});
    auto& realign =
        add_button(player, *page.page, names::kRealignButton, "Realign", {{0.08f, -0.03f}, {0.12f, 0.04f}});

    auto& placer_object = player.create_object("Object Placer", nullptr, false);
    page.placer = &placer_object.add_component<tevrin::ObjectPlacer>();
    page.placer->_floorMask = engine::layer_bit(kFloorLayer);
    page.placer->_leftRayInteractor = rig.left_ray;
    page.placer->_rightRayInteractor = rig.right_ray;
    placer_object.set_active(true);

    auto& marker = player.create_object("Origin Marker", nullptr, false);
    auto& bounds = marker.add_component<xr::BoundsControl>();

    auto& manager_object = player.create_object("Alignment Manager", nullptr, false);
    page.manager = &manager_object.add_component<tevrin::AlignmentManager>();
    page.manager->_floorTemplate = floor_plane_template(player);
    page.manager->_toastSpawner = dialogs.toasts;
    page.manager->_objectPlacer = page.placer;
    page.manager->_originMarker = &marker;
    page.manager->_boundsControl = &bounds;
    page.manager->_confirmButton = &confirm;
    page.manager->_realignButton = &realign;
    manager_object.set_active(true);

    // The page's own component finds the manager, toasts, settings and page handler when first shown.
    auto& controller = page.page->add_component<tevrin::AlignmentController>();
    controller._buttonStartAlignment =
        &add_button(player, *page.page, kStartAlignmentButton, "Place", {{-0.12f, -0.09f}, {0.1f, 0.04f}});
    controller._buttonStartNativeCapture =
        &add_button(player, *page.page, kReloadAnchorButton, "Reload", {{0.0f, -0.09f}, {0.1f, 0.04f}});
    controller._buttonDeleteAnchor =
        &add_button(player, *page.page, kDeleteAnchorButton, "Delete", {{0.12f, -0.09f}, {0.1f, 0.04f}});
    return page;
}

}  // namespace app
