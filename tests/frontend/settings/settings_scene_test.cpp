/*
 * Checks the settings objects that AddSettingsToScene builds for a player. The store has read its
 * entry by the time the call returns, while the display mode and the camera background are looked
 * at after the first step. The second test creates a provider and a tagged camera beforehand and
 * expects the scene to use both.
 */
#include "frontend/settings/settings_scene.h"

#include "frontend/settings/settings_test_support.h"
#include "platform/binding/data_source_provider.h"
#include "platform/xr/ar_camera_background.h"

namespace tevrin {
namespace {

class SettingsSceneTest : public settings_test::SettingsFixture {};

TEST_F(SettingsSceneTest, TheStoreIsLoadedAtOnceAndTheControllerStartsWithTheCamera) {
    store_entry(R"({"EnablePassthrough":true,"DefaultPort":7000})");
    const auto scene = AddSettingsToScene(player());
    ASSERT_NE(scene.settingsDataSource->CurrentSettings(), nullptr);
    EXPECT_EQ(scene.settingsDataSource->CurrentSettings()->DefaultPort, 7000u);
    EXPECT_EQ(scene.settingsDataSource->GetDataController(), scene.settingsDataController.get());
    EXPECT_EQ(scene.camera, engine::Camera::main());
    EXPECT_EQ(&scene.cameraSettingsManager->game_object(), &scene.camera->game_object());

    // Up to here no frame has run. With EnablePassthrough true in the stored entry, one step
    // leaves the mode at AR and a background on the camera's object.
    step();
    EXPECT_EQ(scene.cameraSettingsManager->CurrentDisplayMode, TevrinDisplayMode::AR);
    EXPECT_NE(xr::find_ar_camera_background(scene.camera->game_object()), nullptr);
    EXPECT_EQ(saves(), 13u);
}

TEST_F(SettingsSceneTest, AnExistingMainCameraAndProviderAreUsed) {
    create("Provider").add_component<binding::GlobalDataSourceProvider>();
    auto& cameraObject = create("Rig Camera");
    // The tag has to be there before the scene is built, because the main camera is looked up by
    // it.
    cameraObject.set_tag(engine::Camera::kMainCameraTag);
    auto& camera = cameraObject.add_component<engine::Camera>();

    const auto scene = AddSettingsToScene(player());
    EXPECT_EQ(scene.camera, &camera);
    EXPECT_EQ(binding::GlobalDataSourceProvider::Instance()->GetDataSource("settings"),
              scene.settingsDataSource.get());
}

}  // namespace
}  // namespace tevrin
