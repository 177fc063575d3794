/*
 * Tests a ray interactor together with the event system that casts for it. Each step refreshes the
 * interactor's hits and turns its pressed state into select events on the interactable it points
 * at. The scene mixes a collider with a UI element, so both kinds of target share one hit list.
 */
#include "platform/xr/ray_interactor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/xr/simple_interactable.h"
#include "support/player_fixture.h"

namespace {

class RayInteractorTest : public test_support::PlayerFixture {
  protected:
    RayInteractorTest() {
        create("EventSystem").add_component<ui::EventSystem>();
        auto& hand = create("Right Hand");
        hand.transform().set_position({0, 1, 0});
        // The ray points forward and down at 45 degrees, so it moves as far along z as it falls.
        // The label at (0, 0.5, 0.5) lies on it, nearer than the floor.
        hand.transform().set_rotation(engine::look_rotation({0, -1, 1}));
        ray = &hand.add_component<xr::RayInteractor>();
        ray->handedness = xr::Handedness::Right;
    }
    xr::RayInteractor* ray = nullptr;
};

// The event system's cast of each frame is what the interactor reports, nearest first, and a press on a
// collider's interactable ends with its select-exited event.
TEST_F(RayInteractorTest, CurrentHitsComeFromTheFrameCastAndASelectExitsOnRelease) {
    auto& floor = create("Floor");
    floor.transform().set_position({0, -1, 0});
    floor.add_component<engine::BoxCollider>().size = {20, 0.01f, 20};
    auto& plane = floor.add_component<xr::SimpleInteractable>();
    std::vector<std::string> seen;
    const auto plane_select_entered =
        plane.select_entered.connect([&](const ui::PointerEvent&) { seen.push_back("entered"); });
    const auto plane_select_exited = plane.select_exited.connect([&](const ui::PointerEvent& e) {
        seen.push_back(e.pointer == ray ? "exited by the ray" : "exited");
    });
    auto& label = create("Label").add_component<ui::RectTransform>();
    label.set_size({0.2f, 0.2f});
    label.transform().set_position({0, 0.5f, 0.5f});
    label.transform().set_rotation(engine::look_rotation({0, -1, 1}));

    EXPECT_TRUE(ray->current_hits().empty());
    step();
    ASSERT_EQ(ray->current_hits().size(), 2u);
    EXPECT_EQ(ray->current_hits()[0].game_object->name(), "Label");
    EXPECT_EQ(ray->current_hits()[1].game_object->name(), "Floor");
    // The floor's top is at -1 + 0.005 = -0.995. Falling there from height 1 takes 1.995, which is
    // also the z reached.
    EXPECT_NEAR(ray->current_hits()[1].point.z, 1.995f, 1e-3f);

    // The label is in front of the floor, so it is switched off to let the press reach the floor.
    label.game_object().set_active(false);
    ray->set_pressed(true);
    // The press and the release each get their own step, since the events are raised while a frame
    // runs.
    step();
    ray->set_pressed(false);
    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"entered", "exited by the ray"}));

    // Clearing layer 0 from the mask leaves out the floor, and update_hits() casts again at once
    // without a step.
    ray->raycast_mask = ~engine::layer_bit(0);
    ray->update_hits();
    EXPECT_TRUE(ray->current_hits().empty());
}

}  // namespace
