/*
 * Checks that the camera takes on the settings for the display type in force, and that they are
 * applied just when that type changes. The type comes from CurrentDisplayMode or, while that is
 * left at its default, from the opacity of the running display. A test starts a display, adds the
 * manager to the camera's object and then steps the player, since a changed mode or opacity takes
 * effect on the next step. Results are read from the camera, the quality level, the log and the
 * profiler's sample counts.
 */
#include "frontend/managers/tevrin_camera_settings_manager.h"

#include <memory>

#include "platform/xr/display_subsystem.h"
#include "support/player_fixture.h"

namespace tevrin {
namespace {

using xr::DisplayType;

// Several tests compare the whole list of logged texts with these, so a change of wording in the
// manager has to be made here too.
constexpr const char* kUpdatedTransparent =
    "[TevrinCameraSettingsManager]: UpdatedCameraSettings Transparent";
constexpr const char* kUpdatedOpaque = "[TevrinCameraSettingsManager]: UpdatedCameraSettings Opaque";
constexpr const char* kUnknownWarning =
    "Unknown DisplayType value: Unknown. No camera settings changes made.";

class CameraSettingsManagerTest : public test_support::PlayerFixture {
  protected:
    CameraSettingsManagerTest() {
        camera_object_ = &create("Main Camera");
        camera_object_->set_tag(engine::Camera::kMainCameraTag);
        camera_ = &camera_object_->add_component<engine::Camera>();
    }

    TevrinCameraSettingsManager& add_manager() {
        manager_ = &camera_object_->add_component<TevrinCameraSettingsManager>();
        return *manager_;
    }

    // Starts the headset's display, as the XR runtime does when it comes up.
    xr::DisplaySubsystem& start_display(bool opaque) {
        display_ = std::make_unique<xr::DisplaySubsystem>(opaque);
        display_->start();
        return *display_;
    }

    // Applying the same settings twice leaves no trace on the camera, so the number of
    // applications is taken from the profiler marker around that work.
    int applications() const { return engine::Profiler::begin_count(xr::kApplySettingsForDisplayTypeMarker); }

    // Compares with the stock settings for the type, so it suits only tests that leave the
    // manager's own records unchanged.
    void expect_camera_has(DisplayType type) {
        const auto expected = xr::CameraSettings::for_display_type(type);
        EXPECT_EQ(camera_->clear_flags, expected.clear_mode);
        EXPECT_EQ(camera_->background_color, expected.clear_color);
        EXPECT_FLOAT_EQ(camera_->near_clip_plane, expected.near_plane_distance);
        EXPECT_FLOAT_EQ(camera_->far_clip_plane, expected.far_plane_distance);
        EXPECT_EQ(engine::QualitySettings::level(), expected.quality_level);
    }

    engine::GameObject* camera_object_ = nullptr;
    engine::Camera* camera_ = nullptr;
    TevrinCameraSettingsManager* manager_ = nullptr;
    // Declared in the derived fixture, so the display is destroyed before the player in the base
    // class.
    std::unique_ptr<xr::DisplaySubsystem> display_;
};

TEST_F(CameraSettingsManagerTest, StartAppliesTheHeadsetsTypeWithoutALogLine) {
    start_display(true);
    add_manager();
    step();
    expect_camera_has(DisplayType::Opaque);
    EXPECT_EQ(applications(), 1);
    EXPECT_TRUE(log_.texts().empty());
}

TEST_F(CameraSettingsManagerTest, PassthroughOnAnOpaqueHeadsetAppliesTransparentOnceWithOneLine) {
    start_display(true);
    auto& manager = add_manager();
    // The first step lets Start apply the opaque settings. That is why the count after the switch
    // to AR is 2: one at start, one for the switch.
    step();
    manager.CurrentDisplayMode = TevrinDisplayMode::AR;
    step();
    expect_camera_has(DisplayType::Transparent);
    EXPECT_EQ(applications(), 2);
    EXPECT_EQ(log_.texts(), std::vector<std::string>{kUpdatedTransparent});

    // The same mode again: no work, no line, and changes made by others stay.
    camera_->far_clip_plane = 7.0f;
    manager.CurrentDisplayMode = TevrinDisplayMode::AR;
    step(3);
    EXPECT_EQ(applications(), 2);
    EXPECT_FLOAT_EQ(camera_->far_clip_plane, 7.0f);
    EXPECT_EQ(log_.count(kUpdatedTransparent), 1u);

    // Going back to VR is a change of type, so everything is applied again and the 7.0 written
    // above is replaced.
    manager.CurrentDisplayMode = TevrinDisplayMode::VR;
    step();
    expect_camera_has(DisplayType::Opaque);
    EXPECT_EQ(log_.count(kUpdatedOpaque), 1u);
}

TEST_F(CameraSettingsManagerTest, AutoFollowsTheDisplaysOpacity) {
    auto& display = start_display(false);
    // The mode is left alone, so the type follows the display. Start applies Transparent silently,
    // which is why three settings in a row leave two log lines.
    add_manager();
    step();
    expect_camera_has(DisplayType::Transparent);

    display.set_display_opaque(true);
    step();
    expect_camera_has(DisplayType::Opaque);
    display.set_display_opaque(false);
    step();
    expect_camera_has(DisplayType::Transparent);
    EXPECT_EQ(log_.texts(), (std::vector<std::string>{kUpdatedOpaque, kUpdatedTransparent}));
}

TEST_F(CameraSettingsManagerTest, WithoutADisplayNothingChangesUntilTheDisplayStarts) {
    auto& manager = add_manager();
    // Even an explicit mode counts for nothing without a display: the type is Unknown, and the
    // camera keeps its values. The mode is remembered, though, and takes effect on the first step
    // after the display starts.
    manager.CurrentDisplayMode = TevrinDisplayMode::AR;
    const auto before = camera_->far_clip_plane;
    step(3);
    EXPECT_EQ(log_.texts(engine::LogLevel::Warning), std::vector<std::string>{kUnknownWarning})
        << "only the start warns";
    EXPECT_FLOAT_EQ(camera_->far_clip_plane, before);

    start_display(true);
    step();
    expect_camera_has(DisplayType::Transparent);
    EXPECT_EQ(log_.count(kUpdatedTransparent), 1u);
}

TEST_F(CameraSettingsManagerTest, SettingsGivenByTheSceneAreTheOnesApplied) {
    start_display(true);
    auto& manager = add_manager();
    // The records are changed through the returned reference and before the first step, so the
    // first application already uses them.
    manager.TransparentDisplay().clear_color = engine::Color::clear();
    manager.TransparentDisplay().adjust_quality_level = false;
    engine::QualitySettings::set_level(3);
    manager.CurrentDisplayMode = TevrinDisplayMode::AR;
    step();
    EXPECT_EQ(camera_->background_color, engine::Color::clear());
    EXPECT_EQ(engine::QualitySettings::level(), 3) << "quality left alone when the record says so";
}

TEST_F(CameraSettingsManagerTest, MarkersSpanEachCheckAndCloseWhenThereIsNoCamera) {
    start_display(true);
    auto& manager = add_manager();
    step(4);
    // The first step runs both Start and an update. Four steps therefore give 4 update samples but
    // 1 + 4 = 5 queries of the display type.
    EXPECT_EQ(engine::Profiler::begin_count(TevrinCameraSettingsManager::kUpdateMarker), 4);
    EXPECT_EQ(engine::Profiler::begin_count(xr::kGetDisplayTypeMarker), 5) << "one at start, one per frame";
    EXPECT_EQ(applications(), 1);

    // With its one camera disabled the scene has nothing to apply to. The attempt must still close
    // its profiler samples, log one error and leave out the success line.
    camera_->set_enabled(false);
    manager.CurrentDisplayMode = TevrinDisplayMode::AR;
    step();
    EXPECT_EQ(engine::Profiler::open_samples(), 0);
    EXPECT_FALSE(log_.mentions(kUpdatedTransparent));
    EXPECT_EQ(log_.texts(engine::LogLevel::Error).size(), 1u);

    camera_->set_enabled(true);
    // The failed attempt must not count as done: the mode has not changed since, yet this step
    // applies it.
    step();
    expect_camera_has(DisplayType::Transparent);
    EXPECT_EQ(log_.count(kUpdatedTransparent), 1u) << "applied once a camera is there again";
}

}  // namespace
}  // namespace tevrin
