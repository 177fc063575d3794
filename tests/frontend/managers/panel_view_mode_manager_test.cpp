/*
 * Checks how PanelViewModeManager places, scales and turns a panel in near and far mode, takes the
 * keyboard along, follows the user and resets its position. The tests build the parts they need
 * with the fixture's helpers, step so that the manager starts, then move the head and call the
 * manager. The order of the helpers matters: add_panel hands over whatever store_ holds at that
 * moment, so a saved mode has to be stored before the panel is added.
 */
#include "frontend/managers/panel_view_mode_manager.h"

#include <cmath>

#include "frontend/managers/panel_test_support.h"
#include "platform/ui/orbital.h"
#include "runtime/gui/keyboard_layout.h"
#include "runtime/gui/tevrin_virtual_keyboard.h"

namespace tevrin::panel_test {
namespace {

class PanelViewModeManagerTest : public HeadFixture {
  protected:
    void add_keyboard() { keyboard_ = &engine::instantiate(KeyboardTemplate()); }

    void add_store(bool near) {
        // Inactive until the source type is set; the saved value is written only once the store is
        // active.
        auto& object = create("Settings", nullptr, false);
        store_ = &object.add_component<DataSourceSettings>();
        store_->SetDataSourceType(DataSourceSettings::kDataSourceType);
        object.set_active(true);
        store_->SetValue("settings.NearInteractionModeEnabled", near);
    }

    PanelViewModeManager& add_panel() {
        // The store and the toggle are assigned before activation, so the manager has them when it
        // starts. Without add_store the store is null, and the manager then has to work without a
        // saved mode.
        auto& object = create("Menu Panel", nullptr, false);
        manager_ = &object.add_component<PanelViewModeManager>();
        manager_->_settingsDataSource = store_;
        toggle_ = &create("Near Far Toggle").add_component<ui::PressableButton>();
        manager_->_nearFarModeToggle = toggle_;
        object.set_active(true);
        return *manager_;
    }

    // Dereferences manager_, which is null until add_panel has run.
    engine::Transform& panel() { return manager_->transform(); }

    engine::GameObject* keyboard_ = nullptr;
    DataSourceSettings* store_ = nullptr;
    PanelViewModeManager* manager_ = nullptr;
    ui::PressableButton* toggle_ = nullptr;
};

TEST_F(PanelViewModeManagerTest, EachModePlacesScalesAndTurnsThePanelAndTheKeyboard) {
    add_keyboard();
    add_panel();
    step();
    const struct {
        bool near;
        float pitch;
        // The distance times the cosine of the pitch: far at 60 degrees gives 1.5 * 0.5 = 0.75,
        // near gives 0.45 * 0.5 = 0.225. Looking up or down brings the panel closer but leaves its
        // height tied to the eyes.
        float horizontal;  // metres in front, along the heading
        float lowering;
        engine::Vector3 scale;
        engine::Vector3 keyboard_scale;
    } cases[] = {
        {false, 0.0f, 1.5f, 0.0f, {2.0f, 2.0f, 1.0f}, {2.0f, 2.0f, 1.0f}},
        {false, 60.0f, 0.75f, 0.0f, {2.0f, 2.0f, 1.0f}, {2.0f, 2.0f, 1.0f}},
        {false, -30.0f, 1.5f * std::cos(glm::radians(30.0f)), 0.0f, {2.0f, 2.0f, 1.0f}, {2.0f, 2.0f, 1.0f}},
        {true, 0.0f, 0.45f, 0.1f, {0.7f, 0.7f, 1.0f}, {0.6f, 0.6f, 0.9f}},
        {true, 60.0f, 0.225f, 0.1f, {0.7f, 0.7f, 1.0f}, {0.6f, 0.6f, 0.9f}},
    };
    const float yaw = 30.0f;
    // Yaw turns +z toward +x, so 30 degrees gives (0.5, 0, 0.866).
    const engine::Vector3 heading{std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw))};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.near ? "near" : "far") << " pitch " << c.pitch);
        // The head moves first, because the mode change places the panel for the head as it is at
        // the call; no step follows before the checks.
        look(c.pitch, yaw, {0.5f, 1.6f, -1.0f});
        manager_->ChangeViewMode(c.near);
        const engine::Vector3 eyes = head_->transform().position();
        const engine::Vector3 placed = eyes + heading * c.horizontal;  // before lowering
        ExpectNear(panel().position(), placed - engine::Vector3(0.0f, c.lowering, 0.0f));
        ExpectNear(panel().local_scale(), c.scale, 1e-6f);
        // Taken from the point before lowering, so the drop of 0.1 m adds no pitch of its own.
        engine::Quaternion facing = engine::look_rotation(placed - eyes, engine::kUp);
        if (c.near) {
            // Multiplied on the right, the lean is about the panel's own right axis and stays the
            // same for any heading.
            facing = facing * engine::angle_axis(10.0f, engine::kRight);
        }
        ExpectSameRotation(panel().rotation(), facing);
        EXPECT_EQ(manager_->NearInteractionModeEnabled(), c.near);
        EXPECT_FLOAT_EQ(manager_->CurrentDistance(), c.near ? 0.45f : 1.5f);
        EXPECT_EQ(toggle_->is_toggled(), c.near);
        ExpectNear(keyboard_->transform().local_scale(), c.keyboard_scale, 1e-6f);
        // The keyboard went back in front of the user, level.
        const engine::Vector3 keyboard_euler = keyboard_->transform().euler_angles();
        EXPECT_NEAR(keyboard_euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(keyboard_euler.y, yaw, 1e-3f);
    }
}

TEST_F(PanelViewModeManagerTest, NearModeLeansTheTopBackTowardTheEyes) {
    add_panel();
    step();
    manager_->ChangeViewMode(true);
    const engine::Vector3 forward = panel().forward();
    const engine::Vector3 up = panel().up();
    // With the head at yaw 0, ten degrees tip forward down by 0.174 and move the top by as much
    // along +z, so the face tilts up to the eyes above it.
    const float s = std::sin(glm::radians(10.0f));
    const float c = std::cos(glm::radians(10.0f));
    ExpectNear(forward, {0.0f, -s, c}, 1e-5f);
    ExpectNear(up, {0.0f, c, s}, 1e-5f);
}

TEST_F(PanelViewModeManagerTest, StartAppliesTheSavedModeAndWorksWithoutAKeyboard) {
    add_store(true);
    int toggled = 0;
    add_panel();
    // Connected before the first step, where the saved mode is applied; a later listener would
    // miss the single event.
    auto connection = toggle_->toggled.connect([&] { ++toggled; });
    step();
    EXPECT_EQ(TevrinVirtualKeyboard::Instance(), nullptr);
    EXPECT_TRUE(manager_->NearInteractionModeEnabled());
    EXPECT_EQ(toggled, 1);
    // The test assigns no camera, so the manager must have found the head itself.
    EXPECT_EQ(manager_->_cameraTransform.get(), head_);
    // Eye height 1.6 less the near lowering of 0.1 gives 1.5.
    ExpectNear(panel().position(), {0.0f, 1.5f, 0.45f});
    ExpectNear(manager_->CurrentScale(), {0.7f, 0.7f, 1.0f}, 1e-6f);
}

TEST_F(PanelViewModeManagerTest, FollowingTheUserAddsTheSolversAndStoppingDisablesTheHandlerOnly) {
    add_panel();
    step();
    manager_->_trackedTargetType = ui::TrackedObjectType::CustomOverride;
    auto& follow = create("Follow Toggle").add_component<ui::PressableButton>();
    follow.toggle_mode = true;
    manager_->_followToggle = &follow;
    int flips = 0;
    auto flipped = follow.switched.connect([&](bool) { ++flips; });
    // The first argument picks the mode, the second turns following on or off.
    manager_->ToggleFollowingUser(true, true);
    EXPECT_TRUE(follow.is_toggled());
    auto* handler = panel().game_object().get_component<ui::SolverHandler>();
    auto* orbital = panel().game_object().get_component<ui::Orbital>();
    // Fatal checks, since both pointers are dereferenced below.
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(orbital, nullptr);
    EXPECT_TRUE(handler->enabled());
    EXPECT_TRUE(orbital->enabled());
    EXPECT_EQ(handler->tracked_target_type, ui::TrackedObjectType::CustomOverride);
    ExpectNear(orbital->world_offset, {0.0f, 0.0f, 0.45f}, 1e-6f);
    EXPECT_EQ(orbital->orientation_type, ui::OrbitalOrientation::YawOnly);
    EXPECT_TRUE(manager_->NearInteractionModeEnabled());

    // Solvers the scene gave keep their own settings; a second call adds none.
    orbital->local_offset = {0.0f, -0.2f, 0.0f};
    // The orbital found here is used again: the local offset set by hand survives, while the world
    // offset goes from the near 0.45 to the far 1.5.
    manager_->ToggleFollowingUser(false, true);
    EXPECT_EQ(panel().game_object().get_components<ui::Orbital>().size(), 1u);
    ExpectNear(orbital->local_offset, {0.0f, -0.2f, 0.0f}, 1e-6f);
    ExpectNear(orbital->world_offset, {0.0f, 0.0f, 1.5f}, 1e-6f);

    manager_->ToggleFollowingUser(false, false);
    EXPECT_FALSE(follow.is_toggled());
    EXPECT_EQ(flips, 0) << "the toggle shows the state; it is no user's flip";
    EXPECT_FALSE(handler->enabled());
    EXPECT_TRUE(orbital->enabled());
    EXPECT_FALSE(manager_->NearInteractionModeEnabled());
}

TEST_F(PanelViewModeManagerTest, FollowingTheHeadMovesThePanelWithIt) {
    add_panel();
    step();
    manager_->ToggleFollowingUser(false, true);
    auto* orbital = panel().game_object().get_component<ui::Orbital>();
    // Without smoothing one step is enough to reach the goal.
    orbital->move_lerp_time = 0.0f;
    orbital->rotate_lerp_time = 0.0f;
    look(0.0f, 0.0f, {2.0f, 1.6f, 3.0f});
    step();
    // The head's z of 3 plus the far distance of 1.5 gives 4.5, at eye height.
    ExpectNear(panel().position(), {2.0f, 1.6f, 4.5f});
}

TEST_F(PanelViewModeManagerTest, ResettingWaitsForATrackedHeadThenLogsItAndPlacesThePanel) {
    add_panel();
    step();
    look(0.0f, 90.0f, {0.0f, 0.0f, 0.0f});  // at the origin, turned: not tracked yet
    // The argument asks for near mode, which must not take effect until the panel is placed.
    auto routine = manager_->start_coroutine(manager_->ResetPanelPosition(true));
    step(3);
    EXPECT_FALSE(routine.done());
    EXPECT_FALSE(manager_->NearInteractionModeEnabled());

    look(0.0f, 0.0f, {0.0f, 1.6f, 0.0f});
    step();
    EXPECT_TRUE(routine.done());
    // The whole list is compared, so the waiting steps must have logged nothing at this level. The
    // position has two decimals, the rotation five in the order x, y, z, w; a level head looking
    // along +z gives the identity.
    EXPECT_EQ(log_.texts(engine::LogLevel::Info),
              std::vector<std::string>{"[PanelViewModeManager]: Position:(0.00, 1.60, "
                                       "0.00)\nRotation:(0.00000, 0.00000, 0.00000, 1.00000)"});
    EXPECT_TRUE(manager_->NearInteractionModeEnabled());
}

}  // namespace
}  // namespace tevrin::panel_test
