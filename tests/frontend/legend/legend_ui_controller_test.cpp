/*
 * Exercises LegendUIController, which hands input actions to legend entries and recolours them as
 * the input simulator changes, and BindingVisualController, the single entry. Tables of member
 * pointers let the fixture fill the legend's action and entry fields in a loop and let the tests
 * read them back by control name. A test normally creates the simulator, starts the legend,
 * changes a simulator setting and compares names, colours, sprites or scales. The legend reads the
 * simulator when it starts, so settings made before start_legend() test the initial state and
 * later ones test the change events.
 */
#include "frontend/legend/legend_ui_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/player_fixture.h"

namespace {

using tevrin::BindingVisualController;
using tevrin::LegendUIController;
using xr::ControllerSimulationMode;

// The four colours differ from one another and from white, which the tests take as the sign of an
// entry nobody has coloured.
constexpr engine::Color kNormal{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kDisabled{1.0f, 0.0f, 0.0f, 0.5f};
constexpr engine::Color kHandsOn{0.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Color kHandsOff{0.2f, 0.2f, 0.2f, 1.0f};

using ActionMember = LegendUIController::ActionReference LegendUIController::*;
using VisualMember = LegendUIController::Visual LegendUIController::*;

// One row ties an action field to the entry field that should show it. The control text names both
// the action and the entry's object, so a mix-up between rows shows as a wrong name.
struct Pair {
    const char* control;
    ActionMember action;
    VisualMember visual;
};

// The pairs whose entries show their action.
const std::vector<Pair> kShownPairs = {
    {"HMD", &LegendUIController::_managerControllerToggleHMD, &LegendUIController::_managerToggleHMDVisual},
    {"Controller", &LegendUIController::_managerControllerToggleController,
     &LegendUIController::_managerToggleControllerVisual},
    {"Mouse", &LegendUIController::_managerControllerToggleMouse,
     &LegendUIController::_managerToggleMouseVisual},
    {"Camera MoveX", &LegendUIController::_cameraControllerMoveX, &LegendUIController::_cameraMoveXVisual},
    {"Camera MoveY", &LegendUIController::_cameraControllerMoveY, &LegendUIController::_cameraMoveYVisual},
    {"Camera MoveZ", &LegendUIController::_cameraControllerMoveZ, &LegendUIController::_cameraMoveZVisual},
    {"Camera Pitch", &LegendUIController::_cameraControllerPitch, &LegendUIController::_cameraPitchVisual},
    {"Camera Yaw", &LegendUIController::_cameraControllerYaw, &LegendUIController::_cameraYawVisual},
    {"Camera Roll", &LegendUIController::_cameraControllerRoll, &LegendUIController::_cameraRollVisual},
    {"Left Toggle", &LegendUIController::_leftControllerToggle, &LegendUIController::_leftToggleVisual},
    {"Left MoveX", &LegendUIController::_leftControllerMoveX, &LegendUIController::_leftMoveXVisual},
    {"Left MoveY", &LegendUIController::_leftControllerMoveY, &LegendUIController::_leftMoveYVisual},
    {"Left MoveZ", &LegendUIController::_leftControllerMoveZ, &LegendUIController::_leftMoveZVisual},
    {"Left Pitch", &LegendUIController::_leftControllerPitch, &LegendUIController::_leftPitchVisual},
    {"Left Yaw", &LegendUIController::_leftControllerYaw, &LegendUIController::_leftYawVisual},
    {"Left Roll", &LegendUIController::_leftControllerRoll, &LegendUIController::_leftRollVisual},
    {"Right Toggle", &LegendUIController::_rightControllerToggle, &LegendUIController::_rightToggleVisual},
    {"Right MoveX", &LegendUIController::_rightControllerMoveX, &LegendUIController::_rightMoveXVisual},
    {"Right MoveY", &LegendUIController::_rightControllerMoveY, &LegendUIController::_rightMoveYVisual},
    {"Right MoveZ", &LegendUIController::_rightControllerMoveZ, &LegendUIController::_rightMoveZVisual},
    {"Right Pitch", &LegendUIController::_rightControllerPitch, &LegendUIController::_rightPitchVisual},
    {"Right Yaw", &LegendUIController::_rightControllerYaw, &LegendUIController::_rightYawVisual},
    {"Right Roll", &LegendUIController::_rightControllerRoll, &LegendUIController::_rightRollVisual},
};

// The pairs whose entries the legend leaves alone.
const std::vector<Pair> kUnusedPairs = {
    {"Left Grip", &LegendUIController::_leftControllerGrip, &LegendUIController::_leftGripVisual},
    {"Left Trigger", &LegendUIController::_leftControllerTrigger, &LegendUIController::_leftTriggerVisual},
    {"Left Pose", &LegendUIController::_leftControllerPoseChange, &LegendUIController::_leftPoseChangeVisual},
    {"Right Grip", &LegendUIController::_rightControllerGrip, &LegendUIController::_rightGripVisual},
    {"Right Trigger", &LegendUIController::_rightControllerTrigger, &LegendUIController::_rightTriggerVisual},
    {"Right Pose", &LegendUIController::_rightControllerPoseChange,
     &LegendUIController::_rightPoseChangeVisual},
};

// The expected order of _cameraVisuals. HMD belongs here although its fields are named for the
// manager, while Controller and Mouse are in neither list: 7 camera and 14 controller entries make
// 21 of the 23 shown pairs.
const std::vector<std::string> kCameraList = {"HMD",          "Camera MoveX", "Camera MoveY", "Camera MoveZ",
                                              "Camera Pitch", "Camera Yaw",   "Camera Roll"};
// The expected order of _controllerVisuals, left hand before right. The test with empty entries
// relies on Left MoveX being at index 1.
const std::vector<std::string> kControllerList = {
    "Left Toggle",  "Left MoveX",  "Left MoveY",  "Left MoveZ",  "Left Pitch",  "Left Yaw",  "Left Roll",
    "Right Toggle", "Right MoveX", "Right MoveY", "Right MoveZ", "Right Pitch", "Right Yaw", "Right Roll"};

// Sprites are compared by pointer, so each call gives a distinct one and a test must keep the
// result to compare against it.
std::shared_ptr<const ui::Sprite> sprite(const char* name) {
    return std::make_shared<const ui::Sprite>(ui::Sprite{name, 64, 64});
}

class LegendUIControllerTest : public test_support::PlayerFixture {
  protected:
    // The legend with an entry and an action for every pair, not yet active.
    LegendUIControllerTest() : legend_object_(create("Legend", nullptr, false)) {
        // Added to an inactive object, so Start cannot run before the fields below are set and a
        // test has made its own changes.
        legend_ = &legend_object_.add_component<LegendUIController>();
        for (const auto* pairs : {&kShownPairs, &kUnusedPairs}) {
            for (const Pair& pair : *pairs) {
                // The unused pairs get a real action too. An entry of theirs that stays empty has
                // therefore been left alone, and not merely lacked an action.
                legend_->*pair.action = std::make_shared<xr::InputActionReference>(
                    std::make_shared<xr::InputAction>(pair.control));
                legend_->*pair.visual = &entry(pair.control);
            }
        }
        legend_->_leftControllerVisual = &create("Left Image", &legend_object_).add_component<ui::Image>();
        legend_->_rightControllerVisual = &create("Right Image", &legend_object_).add_component<ui::Image>();
        legend_->LeftHandIcon = left_hand_;
        legend_->LeftControllerIcon = left_controller_;
        legend_->RightHandIcon = right_hand_;
        legend_->RightControllerIcon = right_controller_;
        legend_->EnabledVisualColor = kHandsOn;
        legend_->DisabledVisualColor = kHandsOff;
    }

    // Builds an entry whose texts and icon start white. The object takes the control's name, which
    // controls() later reads back.
    BindingVisualController& entry(const std::string& control) {
        auto& object = create(control, &legend_object_);
        auto& e = object.add_component<BindingVisualController>();
        e._visualizationColors.normal_color = kNormal;
        e._visualizationColors.disabled_color = kDisabled;
        e.ActionNameText = &create(control + " Name", &object).add_component<ui::TextLabel>(control);
        e.BindingText = &create(control + " Binding", &object).add_component<ui::TextLabel>("key");
        e.ActionIcon = &create(control + " Icon", &object).add_component<ui::Image>();
        return e;
    }

    // Created on first use, so a test that never calls this runs without a simulator. The others
    // call it before start_legend(), because the legend fills its lists and takes its first state
    // from it on starting.
    xr::InputSimulator& simulator() {
        if (simulator_ == nullptr) {
            simulator_ = &create("Input Simulator").add_component<xr::InputSimulator>();
        }
        return *simulator_;
    }

    // Activates the legend and runs its Start.
    void start_legend() {
        legend_object_.set_active(true);
        // Activation alone is not enough: Start runs with the next frame.
        step();
    }

    static std::vector<std::string> controls(const std::vector<LegendUIController::Visual>& visuals) {
        std::vector<std::string> out;
        for (const auto& visual : visuals) {
            // An empty entry keeps a placeholder, so the positions in the result match those in
            // the list.
            out.push_back(visual ? visual->game_object().name() : "(empty)");
        }
        return out;
    }

    static std::string action_name(const BindingVisualController& e) {
        return e._visualizedAction ? e._visualizedAction->name() : "(none)";
    }

    // The colour of each entry's parts, which are coloured together.
    static engine::Color colour(const BindingVisualController& e) {
        // A mismatch is recorded as a test failure, but the name's colour is still returned. The
        // entry must have both texts and its icon, since all three are dereferenced.
        EXPECT_EQ(e.ActionNameText->color, e.BindingText->color);
        EXPECT_EQ(e.ActionNameText->color, e.ActionIcon->color);
        return e.ActionNameText->color;
    }

    // Returns colours in the order of the pair tables, not of the names given. An unknown name is
    // skipped without an error, so callers compare with a vector of the expected size: 7 matches
    // mean all camera names were found. The fields of the named entries must not be null.
    std::vector<engine::Color> colours(const std::vector<std::string>& names) const {
        std::vector<engine::Color> out;
        for (const auto* pairs : {&kShownPairs, &kUnusedPairs}) {
            for (const Pair& pair : *pairs) {
                if (std::find(names.begin(), names.end(), pair.control) != names.end()) {
                    out.push_back(colour(*(legend_->*pair.visual)));
                }
            }
        }
        return out;
    }

    // Held for the whole test, both to be assigned to the legend and to be compared by identity
    // with what the images show.
    std::shared_ptr<const ui::Sprite> left_hand_ = sprite("left hand");
    std::shared_ptr<const ui::Sprite> left_controller_ = sprite("left controller");
    std::shared_ptr<const ui::Sprite> right_hand_ = sprite("right hand");
    std::shared_ptr<const ui::Sprite> right_controller_ = sprite("right controller");
    engine::GameObject& legend_object_;
    LegendUIController* legend_ = nullptr;
    xr::InputSimulator* simulator_ = nullptr;
};

TEST_F(LegendUIControllerTest, ActionMapNamesDefaultToTheSimulatorsGroups) {
    // Read before the legend starts, so these are the values the component is constructed with.
    EXPECT_EQ(legend_->_managerActionMapName, "Manager");
    EXPECT_EQ(legend_->_cameraActionMapName, "Camera");
    EXPECT_EQ(legend_->_leftControllerActionMapName, "Left Hand");
    EXPECT_EQ(legend_->_rightControllerActionMapName, "Right Hand");
}

TEST_F(LegendUIControllerTest, FillingGivesEveryEntryTheActionOfItsOwnPairAndEachCallAppendsAgain) {
    simulator();
    start_legend();
    for (const Pair& pair : kShownPairs) {
        EXPECT_EQ(action_name(*(legend_->*pair.visual)), pair.control);
    }
    for (const Pair& pair : kUnusedPairs) {
        EXPECT_EQ(action_name(*(legend_->*pair.visual)), "(none)");
    }
    EXPECT_EQ(controls(legend_->_cameraVisuals), kCameraList);
    EXPECT_EQ(controls(legend_->_controllerVisuals), kControllerList);

    // The lists are not cleared first, so a second call takes them from 7 and 14 entries to 14 and
    // 28, with the same order repeated.
    legend_->InitializeVisuals();
    auto twice = [](const std::vector<std::string>& list) {
        std::vector<std::string> both = list;
        both.insert(both.end(), list.begin(), list.end());
        return both;
    };
    EXPECT_EQ(controls(legend_->_cameraVisuals), twice(kCameraList));
    EXPECT_EQ(controls(legend_->_controllerVisuals), twice(kControllerList));
}

TEST_F(LegendUIControllerTest, RefreshingHandsOutTheActionsAgainWithoutTouchingTheLists) {
    simulator();
    start_legend();
    // New references with new names, so an entry still showing its old action is told apart by the
    // missing " 2".
    for (const Pair& pair : kShownPairs) {
        legend_->*pair.action = std::make_shared<xr::InputActionReference>(
            std::make_shared<xr::InputAction>(pair.control + std::string(" 2")));
    }
    // Two ways to take an action away: no reference at all, and a reference without an action.
    // Both entries showed an action before, so the refresh has to clear it.
    legend_->_leftControllerMoveX = nullptr;
    legend_->_rightControllerRoll = std::make_shared<xr::InputActionReference>();
    legend_->UpdateVisuals();
    for (const Pair& pair : kShownPairs) {
        const std::string control = pair.control;
        const bool emptied = control == "Left MoveX" || control == "Right Roll";
        EXPECT_EQ(action_name(*(legend_->*pair.visual)), emptied ? "(none)" : control + " 2");
    }
    EXPECT_EQ(legend_->_cameraVisuals.size(), 7U);
    EXPECT_EQ(legend_->_controllerVisuals.size(), 14U);
}

TEST_F(LegendUIControllerTest, TheSpatialMouseShowsTheCursorOnlyWhileItIsOffAndColoursTheMouseEntry) {
    simulator();
    start_legend();
    // The simulator starts with the spatial mouse off, so the cursor is visible and the mouse
    // entry already has its disabled colour.
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_EQ(colour(*legend_->_managerToggleMouseVisual), kDisabled) << "shown as the simulator is";

    simulator().set_spatial_mouse_enabled(true);
    EXPECT_FALSE(engine::Cursor::visible());
    EXPECT_EQ(colour(*legend_->_managerToggleMouseVisual), kNormal);
    EXPECT_EQ(colour(*legend_->_managerToggleControllerVisual), engine::Color::white())
        << "only the mouse entry";

    simulator().set_spatial_mouse_enabled(false);
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_EQ(colour(*legend_->_managerToggleMouseVisual), kDisabled);
}

TEST_F(LegendUIControllerTest, CameraSimulationColoursTheCameraListOnly) {
    simulator();
    start_legend();
    // Camera simulation is on from the start, so the entries are coloured before any setting
    // changes.
    EXPECT_EQ(colours(kCameraList), std::vector<engine::Color>(7, kNormal));
    simulator().set_camera_simulation_enabled(false);
    EXPECT_EQ(colours(kCameraList), std::vector<engine::Color>(7, kDisabled));
    // One shown entry outside both lists and one unused entry, both still white.
    EXPECT_EQ(colours({"Controller", "Left Grip"}), std::vector<engine::Color>(2, engine::Color::white()));
}

TEST_F(LegendUIControllerTest, ControllerSimulationModesColourTheHandEntriesAndPickTheHandImages) {
    struct Case {
        ControllerSimulationMode mode;
        engine::Color entries;
        engine::Color images;
        // Points at the fixture's sprite members, so a failed row can be traced to the field that
        // should have been shown.
        const std::shared_ptr<const ui::Sprite>* left;
        const std::shared_ptr<const ui::Sprite>* right;
        // A scale of -1 mirrors the right image. That goes with the hand sprite, while the
        // controller sprite is shown unmirrored.
        float right_scale_x;
    };
    // Disabled changes nothing but the colours, so it follows a motion-controller case.
    const Case cases[] = {
        {ControllerSimulationMode::MotionController, kNormal, kHandsOn, &left_controller_, &right_controller_,
         1.0f},
        {ControllerSimulationMode::Disabled, kDisabled, kHandsOff, &left_controller_, &right_controller_,
         1.0f},
        {ControllerSimulationMode::ArticulatedHand, kNormal, kHandsOn, &left_hand_, &right_hand_, -1.0f},
        {ControllerSimulationMode::Disabled, kDisabled, kHandsOff, &left_hand_, &right_hand_, -1.0f},
    };
    simulator();
    start_legend();
    EXPECT_EQ(legend_->_rightControllerVisual->sprite(), right_hand_) << "shown as the simulator is";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The rows build on each other: each Disabled row expects the sprites and the scale that
        // the row before it set, so their order matters.
        simulator().set_controller_simulation_mode(c.mode);
        EXPECT_EQ(colours(kControllerList), std::vector<engine::Color>(14, c.entries));
        EXPECT_EQ(colours({"Left Grip", "Right Pose"}),
                  std::vector<engine::Color>(2, engine::Color::white()));
        // HMD is in the camera list and camera simulation stays on, so its colour must hold even
        // in the Disabled rows.
        EXPECT_EQ(colour(*legend_->_managerToggleHMDVisual), kNormal) << "the camera's, not the hands'";
        EXPECT_EQ(legend_->_leftControllerVisual->color, c.images);
        EXPECT_EQ(legend_->_rightControllerVisual->color, c.images);
        EXPECT_EQ(legend_->_leftControllerVisual->sprite(), *c.left);
        EXPECT_EQ(legend_->_rightControllerVisual->sprite(), *c.right);
        EXPECT_EQ(legend_->_rightControllerVisual->transform().local_scale(),
                  (engine::Vector3{c.right_scale_x, 1.0f, 1.0f}));
        // The left image keeps its scale in all modes, as only the right one is mirrored.
        EXPECT_EQ(legend_->_leftControllerVisual->transform().local_scale(), engine::Vector3{1.0f});
    }
}

TEST_F(LegendUIControllerTest, TheLegendStartsAsTheSimulatorIsAndFollowsItsLegendSwitch) {
    // Set before the legend exists as an active object, so no change event reaches it after its
    // start; what it shows has to be read from the simulator. The mode, camera and mouse values
    // differ from the simulator's initial ones.
    simulator().set_controller_simulation_mode(ControllerSimulationMode::MotionController);
    simulator().set_camera_simulation_enabled(false);
    simulator().set_spatial_mouse_enabled(true);
    simulator().set_legend_visible(false);
    start_legend();
    EXPECT_FALSE(legend_object_.active_self()) << "hidden as the simulator says";
    EXPECT_EQ(legend_->_rightControllerVisual->sprite(), right_controller_);
    EXPECT_EQ(colours(kCameraList), std::vector<engine::Color>(7, kDisabled));
    EXPECT_FALSE(engine::Cursor::visible());

    simulator().set_legend_visible(true);
    EXPECT_TRUE(legend_object_.active_in_hierarchy());
    simulator().set_legend_visible(false);
    EXPECT_FALSE(legend_object_.active_in_hierarchy());
    // Listening must not stop when the object goes inactive, or the legend could neither follow
    // this change nor be shown again.
    simulator().set_controller_simulation_mode(ControllerSimulationMode::ArticulatedHand);
    EXPECT_EQ(legend_->_rightControllerVisual->sprite(), right_hand_) << "a hidden legend keeps up";
    simulator().set_legend_visible(true);
    EXPECT_TRUE(legend_object_.active_in_hierarchy());
    // Each showing activates the object again. Filling on activation instead of once would have
    // appended another 7 entries.
    EXPECT_EQ(legend_->_cameraVisuals.size(), 7U) << "filled once, not again when shown";

    // legend_ and legend_object_ dangle after this and must not be used again.
    engine::destroy_immediate(legend_object_);
    simulator().set_legend_visible(false);
    // The cursor is still hidden from the start of the test. A listener left behind would make it
    // visible here.
    simulator().set_spatial_mouse_enabled(false);
    EXPECT_FALSE(engine::Cursor::visible()) << "a destroyed legend no longer listens";
}

TEST_F(LegendUIControllerTest, WithoutASimulatorTheLegendShowsWhatTheSceneGivesIt) {
    // The actions and entries are all assigned, yet the lists stay empty and nothing is coloured,
    // because filling waits for a simulator.
    start_legend();
    EXPECT_TRUE(legend_->_cameraVisuals.empty());
    EXPECT_EQ(action_name(*legend_->_leftMoveXVisual), "(none)");
    EXPECT_EQ(colour(*legend_->_managerToggleMouseVisual), engine::Color::white());
    EXPECT_EQ(legend_->_rightControllerVisual->sprite(), nullptr);
}

TEST_F(LegendUIControllerTest, EmptyEntriesAndImagesArePassedOver) {
    // Emptied before the start, so the null fields are met by the filling, the first colouring and
    // the later changes alike.
    legend_->_leftMoveXVisual = nullptr;
    legend_->_managerToggleMouseVisual = nullptr;
    legend_->_rightControllerVisual = nullptr;
    simulator();
    start_legend();
    EXPECT_EQ(controls(legend_->_controllerVisuals)[1], "(empty)") << "the list keeps its places";
    // The mouse change reaches the missing mouse entry, and the mode change reaches both the
    // missing list entry and the missing right image.
    simulator().set_spatial_mouse_enabled(true);
    simulator().set_controller_simulation_mode(ControllerSimulationMode::Disabled);
    // Left MoveY comes right after the gap, so its colour shows that the loop goes on past an
    // empty entry.
    EXPECT_EQ(colour(*legend_->_leftMoveYVisual), kDisabled);
    EXPECT_EQ(legend_->_leftControllerVisual->color, kHandsOff);
}

using BindingVisualControllerTest = test_support::PlayerFixture;

// Uses the entry by itself, with no legend or simulator, and calls its methods directly.
TEST_F(BindingVisualControllerTest, ColoursItsTextsAndIconWithTheNormalOrTheDisabledColour) {
    auto& object = create("Entry");
    auto& e = object.add_component<BindingVisualController>();
    e._visualizationColors.normal_color = kNormal;
    // Given its own value so that a mix-up with the normal or disabled colour would show.
    e._visualizationColors.highlighted_color = kHandsOn;
    e._visualizationColors.disabled_color = kDisabled;
    auto& name = create("Name", &object).add_component<ui::TextLabel>();
    auto& binding = create("Binding", &object).add_component<ui::TextLabel>();
    e.ActionNameText = &name;
    e.BindingText = &binding;
    // ActionIcon is still null here, so only the two texts can be coloured.
    e.SetControllsActive(false);
    EXPECT_EQ(name.color, kDisabled) << "an entry without an icon";
    EXPECT_EQ(binding.color, kDisabled);

    auto& icon = create("Icon", &object).add_component<ui::Image>();
    e.ActionIcon = &icon;
    // All three parts must change now: the texts go from disabled to normal, and the new icon gets
    // its first colour.
    e.SetControllsActive(true);
    EXPECT_EQ(name.color, kNormal);
    EXPECT_EQ(binding.color, kNormal);
    EXPECT_EQ(icon.color, kNormal);

    auto action = std::make_shared<xr::InputAction>("Toggle");
    // The texts are not rewritten from the action's name; the entry only keeps the action.
    e.UpdateAction(action);
    EXPECT_EQ(e._visualizedAction, action);
    EXPECT_EQ(name.color, kNormal) << "storing the action changes nothing shown";
}

}  // namespace
