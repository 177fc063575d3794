#include "frontend/settings/data_controller_settings.h"

#include <nlohmann/json.hpp>

#include "frontend/settings/settings_test_support.h"
#include "platform/xr/ar_camera_background.h"
#include "platform/xr/display_subsystem.h"
#include "platform/xr/passthrough_underlay.h"

namespace tevrin {
namespace {

using binding::Value;

class RoutineHost : public engine::MonoBehaviour {};

class SettingsControllerTest : public settings_test::SettingsFixture {
  protected:
    SettingsControllerTest() { xr::PassthroughRuntime::end_session(); }
    ~SettingsControllerTest() override { xr::PassthroughRuntime::end_session(); }

    // The menu scene: the main camera with its display-mode component, the store and its controller.
    void build_scene(bool camera_carries_display_mode = true) {
        camera_object_ = &create("Main Camera");
        camera_object_->set_tag(engine::Camera::kMainCameraTag);
        camera_ = &camera_object_->add_component<engine::Camera>();
        if (camera_carries_display_mode) {
            manager_ = &camera_object_->add_component<TevrinCameraSettingsManager>();
        } else {
            manager_ = &create("Display Mode").add_component<TevrinCameraSettingsManager>();
        }
        auto& object = create("Settings Controller", nullptr, false);
        controller_ = &object.add_component<DataControllerSettings>();
        store_ = &make_store(controller_);
        controller_->_settingsDataSource = store_;
        controller_->_cameraSettingsManager = manager_;
        object.set_active(true);
        host_ = &create("Host").add_component<RoutineHost>();
    }

    int backgrounds() const { return static_cast<int>(xr::ar_camera_backgrounds(*camera_object_).size()); }
    int layers() const { return static_cast<int>(xr::PassthroughRuntime::layers().size()); }
    std::size_t errors() const { return log_.texts(engine::LogLevel::Error).size(); }

    engine::GameObject* camera_object_ = nullptr;
    engine::Camera* camera_ = nullptr;
    TevrinCameraSettingsManager* manager_ = nullptr;
    DataControllerSettings* controller_ = nullptr;
    DataSourceSettings* store_ = nullptr;
    RoutineHost* host_ = nullptr;
};

TEST_F(SettingsControllerTest, StartAppliesTheStoredPassthroughSetting) {
    store_entry(R"({"EnablePassthrough":true})");
    build_scene();
    EXPECT_EQ(manager_->CurrentDisplayMode, TevrinDisplayMode::Auto) << "nothing before start";
    step();
    EXPECT_EQ(manager_->CurrentDisplayMode, TevrinDisplayMode::AR);
    EXPECT_EQ(backgrounds(), 1);
    EXPECT_EQ(layers(), 1);
}

TEST_F(SettingsControllerTest, AFieldCommandIsStoredAndSavedWithoutSwitching) {
    build_scene();
    step();
    log_.clear();
    controller_->ProcessCommand("DefaultPort", Value(std::uint32_t{8080}), nullptr);
    EXPECT_EQ(store_->CurrentSettings()->DefaultPort, 8080u);
    EXPECT_EQ(saves(), 1u);
    EXPECT_EQ(manager_->CurrentDisplayMode, TevrinDisplayMode::VR) << "as start left it";
    EXPECT_EQ(backgrounds(), 0);
    EXPECT_EQ(layers(), 0);
}

TEST_F(SettingsControllerTest, PassthroughOnAndOff) {
    build_scene();
    step();
    camera_->background_color = engine::Color::white();

    controller_->ProcessCommand("EnablePassthrough", Value(true), nullptr);
    EXPECT_TRUE(store_->CurrentSettings()->EnablePassthrough);
    EXPECT_TRUE(nlohmann::json::parse(stored_entry())["EnablePassthrough"].get<bool>());
    EXPECT_EQ(manager_->CurrentDisplayMode, TevrinDisplayMode::AR);
    EXPECT_EQ(backgrounds(), 1);
    EXPECT_EQ(camera_->background_color, engine::Color::clear());
    ASSERT_EQ(layers(), 1);
    const auto layer = xr::PassthroughRuntime::layers()[0];
    EXPECT_EQ(layer.type, xr::CompositionLayerType::Underlay);
    EXPECT_FALSE(layer.on_session_destroyed);
    EXPECT_FLOAT_EQ(layer.alpha, 1.0f);
    EXPECT_EQ(layer.composition_depth, 0u);

    controller_->ProcessCommand("EnablePassthrough", Value(false), nullptr);
    EXPECT_EQ(manager_->CurrentDisplayMode, TevrinDisplayMode::VR);
    EXPECT_EQ(backgrounds(), 1) << "gone at the end of the frame";
    step();
    EXPECT_EQ(backgrounds(), 0);
    EXPECT_EQ(layers(), 1) << "the underlay stays";
}

TEST_F(SettingsControllerTest, SwitchingOnAgainKeepsTheComponentAndTheBackgroundButAddsAnUnderlay) {
    build_scene();
    step();
    ASSERT_TRUE(controller_->SetPassthroughMode(true));
    camera_->background_color = engine::Color::white();
    ASSERT_TRUE(controller_->SetPassthroughMode(true));
    EXPECT_EQ(backgrounds(), 1);
    EXPECT_EQ(camera_->background_color, engine::Color::white());
    EXPECT_EQ(layers(), 2);

    // So one switch-off really ends it, and a switch-on in the same frame brings a live one back.
    controller_->SetPassthroughMode(false);
    controller_->SetPassthroughMode(true);
    step();
    EXPECT_EQ(backgrounds(), 1);
    controller_->SetPassthroughMode(false);
    step();
    EXPECT_EQ(backgrounds(), 0);
}

TEST_F(SettingsControllerTest, OnlyTheBareCommandSwitches) {
    build_scene();
    step();
    controller_->ProcessCommand("settings.EnablePassthrough", Value(true), nullptr);
    EXPECT_TRUE(store_->CurrentSettings()->EnablePassthrough);
    EXPECT_EQ(manager_->CurrentDisplayMode, TevrinDisplayMode::VR);
    EXPECT_EQ(backgrounds(), 0);
    EXPECT_EQ(layers(), 0);
}

TEST_F(SettingsControllerTest, RefusedCommandsAreLoggedTwiceAndChangeNothing) {
    struct Case {
        const char* command;
        Value data;
        const char* message;
    };
    const Case cases[] = {
        {"WindowMode", Value(std::int32_t{1}), "Field 'WindowMode' not found in SettingsHolder"},
        {"ControllerType", Value(std::int32_t{8}), "Field 'ControllerType' not found in SettingsHolder"},
        {"EnablePassthrough", Value("maybe"), nullptr},
        {"DefaultPort", Value("8080"), "A value of kind Text cannot be stored as UInt32"},
        {"DefaultPort", Value(), "A value of kind Empty cannot be stored as UInt32"},
        {"DeviceName", Value(std::int32_t{5}), "A value of kind Int32 cannot be stored as String"},
        {"EnableLogging", Value(std::int32_t{1}), "A value of kind Int32 cannot be stored as Boolean"},
    };
    build_scene();
    step();
    const std::string before = store_->GetSettingsSerialized();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        log_.clear();
        controller_->ProcessCommand(c.command, c.data, nullptr);
        const auto lines = log_.texts(engine::LogLevel::Error);
        ASSERT_EQ(lines.size(), 2u);
        const std::string message = lines[0].substr(std::string("[DataSourceSettings]: ").size());
        if (c.message != nullptr) {
            EXPECT_EQ(message, c.message);
        }
        EXPECT_EQ(lines[0], "[DataSourceSettings]: " + message);
        EXPECT_EQ(lines[1], "[DataControllerSettings]: " + message);
        EXPECT_EQ(saves(), 0u);
    }
    EXPECT_EQ(store_->GetSettingsSerialized(), before);
    EXPECT_EQ(manager_->CurrentDisplayMode, TevrinDisplayMode::VR);
    EXPECT_EQ(layers(), 0);
}

TEST_F(SettingsControllerTest, BeforeStartThereIsNoCamera) {
    build_scene();
    EXPECT_FALSE(controller_->SetPassthroughMode(true));
    EXPECT_EQ(manager_->CurrentDisplayMode, TevrinDisplayMode::AR);
    EXPECT_EQ(backgrounds(), 0);
    EXPECT_EQ(layers(), 0);

    const auto reset = host_->start_coroutine(controller_->ResetPassthrough(false));
    EXPECT_TRUE(reset.done()) << "nothing to reset without a camera";
    EXPECT_EQ(manager_->CurrentDisplayMode, TevrinDisplayMode::AR);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(SettingsControllerTest, ResetWaitsUntilTheComponentIsGoneThenSwitchesOnAgain) {
    build_scene();
    step();
    controller_->SetPassthroughMode(true);
    auto* first = camera_object_->get_component<xr::ARCameraBackground>();
    ASSERT_NE(first, nullptr);
    const int first_id = first->instance_id();

    const auto reset = host_->start_coroutine(controller_->ResetPassthrough(true));
    EXPECT_EQ(manager_->CurrentDisplayMode, TevrinDisplayMode::VR) << "at once";
    EXPECT_FALSE(reset.done()) << "the component is still there until the end of the frame";
    EXPECT_EQ(layers(), 1);

    step();
    EXPECT_TRUE(reset.done());
    EXPECT_EQ(manager_->CurrentDisplayMode, TevrinDisplayMode::AR);
    ASSERT_EQ(backgrounds(), 1);
    EXPECT_NE(xr::ar_camera_backgrounds(*camera_object_)[0]->instance_id(), first_id) << "a new component";
    EXPECT_EQ(layers(), 2) << "a new underlay";
}

TEST_F(SettingsControllerTest, ResetToOffEndsWithoutAComponent) {
    build_scene();
    step();
    controller_->SetPassthroughMode(true);
    const auto reset = host_->start_coroutine(controller_->ResetPassthrough(false));
    step();
    EXPECT_TRUE(reset.done());
    EXPECT_EQ(backgrounds(), 0);
    EXPECT_EQ(manager_->CurrentDisplayMode, TevrinDisplayMode::VR);

    // Without a component there is nothing to wait for.
    const auto again = host_->start_coroutine(controller_->ResetPassthrough(false));
    EXPECT_TRUE(again.done());
}

TEST_F(SettingsControllerTest, WithoutTheDisplayModeComponentOnTheCameraSwitchingOffLeavesTheCamera) {
    build_scene(false);
    step();
    camera_->background_color = engine::Color::white();
    controller_->SetPassthroughMode(true);
    EXPECT_EQ(backgrounds(), 1);
    EXPECT_EQ(camera_->background_color, engine::Color::white());
    EXPECT_EQ(layers(), 1);
    controller_->SetPassthroughMode(false);
    step();
    EXPECT_EQ(backgrounds(), 1);
    EXPECT_EQ(manager_->CurrentDisplayMode, TevrinDisplayMode::VR);
}

TEST_F(SettingsControllerTest, RestoreFollowsTheRecord) {
    build_scene();
    step();
    controller_->SetPassthroughMode(true);
    controller_->RestorePassthroughFromSettings();
    EXPECT_EQ(manager_->CurrentDisplayMode, TevrinDisplayMode::VR);
    store_->SetValue("settings.EnablePassthrough", Value(true), true);
    controller_->RestorePassthroughFromSettings();
    EXPECT_EQ(manager_->CurrentDisplayMode, TevrinDisplayMode::AR);
}

// A command that leads, through a listener of the store, to another command on the same thread.
class Forwarder : public settings_test::RecordingConsumer {
  public:
    void NotifyDataChanged(binding::DataSource& source, const std::string& resolvedKeyPath,
                           const Value& value, binding::DataChangeType dataChangeType) override {
        RecordingConsumer::NotifyDataChanged(source, resolvedKeyPath, value, dataChangeType);
        controller->ProcessCommand("ConnectionTimeout", Value(std::uint32_t{42}), nullptr);
    }
    DataControllerSettings* controller = nullptr;
};

TEST_F(SettingsControllerTest, ACommandSentFromWithinACommandIsApplied) {
    build_scene();
    step();
    Forwarder forwarder;
    forwarder.controller = controller_;
    store_->AddDataConsumerListener("settings.DefaultPort", forwarder);
    controller_->ProcessCommand("DefaultPort", Value(std::uint32_t{1234}), nullptr);
    EXPECT_EQ(store_->CurrentSettings()->DefaultPort, 1234u);
    EXPECT_EQ(store_->CurrentSettings()->ConnectionTimeout, 42u);
}

TEST_F(SettingsControllerTest, TheCameraFollowsPassthroughByTheNextFrame) {
    xr::DisplaySubsystem display(true);
    display.start();
    build_scene();
    step();
    controller_->ProcessCommand("EnablePassthrough", Value(true), nullptr);
    step();
    EXPECT_EQ(camera_->clear_flags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(log_.count("[TevrinCameraSettingsManager]: UpdatedCameraSettings Transparent"), 1u);
    controller_->ProcessCommand("EnablePassthrough", Value(false), nullptr);
    step();
    EXPECT_EQ(camera_->clear_flags, engine::CameraClearFlags::Skybox);
    EXPECT_EQ(log_.count("[TevrinCameraSettingsManager]: UpdatedCameraSettings Opaque"), 1u);
}

}  // namespace
}  // namespace tevrin
