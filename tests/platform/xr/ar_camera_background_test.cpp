/*
 * Adds background components to a camera object and checks that the two lookups, one for a single
 * component or null and one for a list, follow their removal, whether put off to the end of the
 * frame or immediate.
 */
#include "platform/xr/ar_camera_background.h"

#include "support/player_fixture.h"

namespace {

class ARCameraBackgroundTest : public test_support::PlayerFixture {};

TEST_F(ARCameraBackgroundTest, StaysUntilTheEngineRemovesItAtTheEndOfTheFrame) {
    auto& camera = create("Main Camera");
    EXPECT_EQ(xr::find_ar_camera_background(camera), nullptr);
    auto& background = camera.add_component<xr::ARCameraBackground>();
    EXPECT_EQ(xr::find_ar_camera_background(camera), &background);

    engine::destroy(background);
    EXPECT_EQ(xr::find_ar_camera_background(camera), &background)
        << "a destroy takes effect at the frame's end";
    step();
    EXPECT_EQ(xr::find_ar_camera_background(camera), nullptr);
}

TEST_F(ARCameraBackgroundTest, ListsEveryOneOnTheObject) {
    auto& camera = create("Main Camera");
    auto& first = camera.add_component<xr::ARCameraBackground>();
    auto& second = camera.add_component<xr::ARCameraBackground>();
    // The list keeps the order in which the components were added.
    EXPECT_EQ(xr::ar_camera_backgrounds(camera), (std::vector<xr::ARCameraBackground*>{&first, &second}));
    // Takes effect at once, so the list is checked again without a step.
    engine::destroy_immediate(first);
    EXPECT_EQ(xr::ar_camera_backgrounds(camera), (std::vector<xr::ARCameraBackground*>{&second}));
}

}  // namespace
