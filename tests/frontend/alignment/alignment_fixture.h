// A scene for origin placement: camera, toasts, a right-hand ray, the marker with its handles, the two
// buttons, a floor-plane template and the manager, started.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/alignment/alignment_manager.h"
#include "frontend/alignment/object_placer.h"
#include "frontend/dialogs/toast_spawner.h"
#include "platform/engine/engine.h"
#include "platform/ui/desktop_pointer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/text_label.h"
#include "platform/xr/bounds_control.h"
#include "platform/xr/mesh.h"
#include "platform/xr/plane_detection.h"
#include "platform/xr/ray_interactor.h"
#include "platform/xr/simple_interactable.h"
#include "support/aimed_pointer.h"
#include "support/player_fixture.h"

namespace alignment_test {

using Status = tevrin::AlignmentManager::Status;
// Shared by the floor planes, the floor box and the placer's mask. They have to agree, or the
// placer would ignore hits on the floor.
inline constexpr int kFloorLayer = 9;

// The constructor builds everything, so a test body begins with a started manager. The pointers do
// not own their objects: one that a test destroys dangles until it is cleared or replaced.
class AlignmentFixture : public test_support::PlayerFixture {
  protected:
    AlignmentFixture() {
        xr::simulated_room().pending_seconds = 0.1;
        build_scene();
    }

    void build_scene() {
        // Switched off so that its frame update leaves the rays' hits to the test; presses go through
        // the pointers and the event system's processing all the same.
        events_ = &create("EventSystem").add_component<ui::EventSystem>();
        events_->set_enabled(false);
        pointer_ = &create("DesktopPointer").add_component<ui::DesktopPointer>();
        plane_pointer_ = &create("PlanePointer").add_component<test_support::AimedPointer>();
        camera_ = &create("Main Camera");
        camera_->set_tag(engine::Camera::kMainCameraTag);
        camera_->add_component<engine::Camera>();
        camera_->transform().set_position({0.0f, 1.6f, -1.0f});

        toasts_ = &create("Toasts").add_component<tevrin::ToastSpawner>();
        // The template's function runs later, when a toast is spawned, and uses this fixture to
        // create the object. The name "Toast" and the label added here are what toasts() relies on
        // to find it and read its text.
        toasts_->_toastTemplate =
            engine::Template("Toast", [this](engine::GameObject* parent) -> engine::GameObject& {
                auto& root = create("Toast", parent, false);
                root.add_component<ui::TextLabel>();
                return root;
            });
        toasts_->set_enabled(true);

        auto& hand = create("Right Controller");
        hand.transform().set_position({0.0f, 1.4f, -0.5f});
        ray_ = &create("Ray", &hand).add_component<xr::RayInteractor>();
        ray_->handedness = xr::Handedness::Right;
        auto& left = create("Left Controller");
        // Only the right ray is handed to the placer below; this one is a second interactor with
        // the other handedness.
        left_ray_ = &create("Ray", &left).add_component<xr::RayInteractor>();
        left_ray_->handedness = xr::Handedness::Left;
        placer_ = &create("Placer").add_component<tevrin::ObjectPlacer>();
        placer_->_floorMask = engine::layer_bit(kFloorLayer);
        placer_->_rightRayInteractor = ray_;

        marker_ = &create("Origin Marker");
        bounds_ = &marker_->add_component<xr::BoundsControl>();
        confirm_ = &button("Confirm", {0.3f, 1.0f, 1.0f});
        realign_ = &button("Realign", {-0.3f, 1.0f, 1.0f});

        auto& object = create("Alignment");
        manager_ = &object.add_component<tevrin::AlignmentManager>();
        manager_->_floorTemplate = floor_template();
        manager_->_toastSpawner = toasts_;
        manager_->_objectPlacer = placer_;
        manager_->_originMarker = marker_;
        manager_->_boundsControl = bounds_;
        manager_->_confirmButton = confirm_;
        manager_->_realignButton = realign_;
        // The manager starts in this frame, so its fields have to be assigned before it.
        step();
    }

    // Makes inactive planes on the floor layer with an empty mesh filter and collider. The mesh
    // arrives with the scan, and select() reads it from the filter.
    engine::Template floor_template() {
        return engine::Template("Floor", [this](engine::GameObject* parent) -> engine::GameObject& {
            auto& root = create("Floor", parent, false);
            root.set_layer(kFloorLayer);
            root.add_component<xr::MeshFilter>();
            root.add_component<xr::MeshCollider>();
            root.add_component<xr::SimpleInteractable>();
            return root;
        });
    }

    // Starts a placement and steps until the scan has built and shown the planes.
    void place_until_planes_shown() {
        // The planes arrive some frames after the start, so this steps until their parent is
        // active and fails after the limit of 200. A failed ASSERT in a helper leaves only the
        // helper; the calling test goes on.
        manager_->StartSettingOriginIfPossible();
        ASSERT_TRUE(step_until([&] { return manager_->FloorParent()->active_self(); }, 200));
    }

    std::vector<engine::GameObject*> planes() const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : manager_->FloorParent()->children()) {
            // An object marked for destruction stays among the children for a while, so planes of
            // an earlier scan are skipped here.
            if (!o->destroy_pending()) {
                out.push_back(o);
            }
        }
        return out;
    }

    ui::PressableButton& button(const std::string& name, engine::Vector3 where) {
        auto& object = create(name);
        object.transform().set_position(where);
        object.add_component<engine::BoxCollider>().size = {0.1f, 0.1f, 0.01f};
        return object.add_component<ui::PressableButton>();
    }

    void press(const std::string& name) { ASSERT_TRUE(pointer_->click(name)) << name; }

    // Points straight down at the middle of the plane's mesh from just above it, then presses and releases.
    void select(engine::GameObject& plane) {
        // Needs a plane whose mesh is set and has at least one vertex, because the sum is divided
        // by the vertex count.
        const auto& mesh = *plane.get_component<xr::MeshFilter>()->mesh;
        engine::Vector3 centre{0.0f};
        for (const auto& v : mesh.vertices) {
            // Vertices are moved to world space before averaging, so the plane's own position and
            // rotation count. Corners at world (0,0,0), (2,0,0), (2,0,2) and (0,0,2) give the
            // centre (1,0,1), and the ray starts at (1,0.05,1).
            centre += plane.transform().transform_point(v);
        }
        centre /= static_cast<float>(mesh.vertices.size());
        // Starting only 0.05 above the plane keeps anything higher up out of the ray's way.
        plane_pointer_->click(*events_,
                              engine::Ray{centre + engine::Vector3(0.0f, 0.05f, 0.0f), {0.0f, -1.0f, 0.0f}});
    }
    // Takes the first plane and needs one to exist, so place_until_planes_shown has to come before
    // it.
    void select_plane() { select(*planes().front()); }

    // Places, selects a plane and confirms: the origin ends up anchored at `where`.
    void anchor_at(engine::Vector3 where) {
        // The order matters: planes have to be up before one can be selected, and a plane selected
        // before Confirm is pressed. The final check covers the status only, not the position.
        place_until_planes_shown();
        marker_->transform().set_position(where);
        select_plane();
        press("Confirm");
        ASSERT_EQ(manager_->AlignmentStatus(), Status::Anchored);
    }

    // A hit of the placing ray on a floor-layer collider at `point`.
    void hit_floor_at(engine::Vector3 point, int layer = kFloorLayer) {
        // One box is created on first use and shared by later calls, so a new layer also applies
        // to a hit made earlier with the same box.
        if (floor_box_ == nullptr) {
            floor_box_ = &create("Floor Box").add_component<engine::BoxCollider>();
        }
        floor_box_->game_object().set_layer(layer);
        engine::RaycastHit hit;
        hit.point = point;
        hit.collider = floor_box_;
        hit.game_object = &floor_box_->game_object();
        // Replaces the ray's hits with this single one. It stays in place because the event
        // system's frame update is switched off.
        ray_->set_current_hits({hit});
    }

    // The texts of the toasts that are up.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (engine::GameObject* o : player().objects()) {
            // The exact name keeps out the spawner's own object, "Toasts". A toast already marked
            // for destruction no longer counts as up, even before the next frame.
            if (o->name() == "Toast" && !o->destroy_pending()) {
                out.push_back(o->get_component<ui::TextLabel>()->text());
            }
        }
        return out;
    }

    engine::GameObject* camera_ = nullptr;
    tevrin::ToastSpawner* toasts_ = nullptr;
    xr::RayInteractor* ray_ = nullptr;
    xr::RayInteractor* left_ray_ = nullptr;
    tevrin::ObjectPlacer* placer_ = nullptr;
    engine::GameObject* marker_ = nullptr;
    xr::BoundsControl* bounds_ = nullptr;
    ui::PressableButton* confirm_ = nullptr;
    ui::PressableButton* realign_ = nullptr;
    tevrin::AlignmentManager* manager_ = nullptr;
    // Stays null until hit_floor_at is first called, so scenes that do not use it have no such
    // collider.
    engine::BoxCollider* floor_box_ = nullptr;
    ui::EventSystem* events_ = nullptr;
    ui::DesktopPointer* pointer_ = nullptr;
    test_support::AimedPointer* plane_pointer_ = nullptr;
};

}  // namespace alignment_test
