// The assembled client scene: what it wires beyond the menu's own pages.
#include "client_scene.h"

#include <gtest/gtest.h>

#include "platform/binding/data_source_provider.h"
#include "support/player_fixture.h"

namespace {

class ClientSceneTest : public test_support::PlayerFixture {};

TEST_F(ClientSceneTest, TheRunningInputSubsystemIsPutOnTheFloorOriginAndTheRigAddsNoHeight) {
    const app::ClientScene scene(player(), app::ClientOptions{});
    ASSERT_TRUE(scene.input_subsystem().running());
    step();

    // The runtime starts on the device origin; the enforcer moves it once the scene is up.
    EXPECT_TRUE(log_.contains("GetTrackingOriginMode before: Device"));
    EXPECT_EQ(scene.input_subsystem().tracking_origin_mode(), xr::TrackingOriginModeFlags::Floor);
    ASSERT_NE(scene.menu().rig.xr_rig, nullptr);
    EXPECT_EQ(scene.menu().rig.xr_rig->camera_height_offset(), 0.0f);
    EXPECT_TRUE(log_.contains("TrySetTrackingOriginMode triggered"));
}

// Test scenes are assembled here too, so a second provider would show up in every one of them.
TEST_F(ClientSceneTest, TheStoresAreOfferedThroughOneGlobalProvider) {
    const app::ClientScene scene(player(), app::ClientOptions{});
    step();

    EXPECT_EQ(engine::find_objects_of_type<binding::GlobalDataSourceProvider>(true).size(), 1u);
    EXPECT_FALSE(log_.mentions("There is more than one global data source provider in the scene."));
    EXPECT_NE(binding::GlobalDataSourceProvider::Instance(), nullptr);
}

}  // namespace
