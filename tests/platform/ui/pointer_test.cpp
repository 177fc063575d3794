#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/interactable.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "pointer_fixture.h"

namespace {

class PointerTest : public test_support::PointerFixture {
  protected:
    // Records every event of an interactable as "<event> <object>".
    void record(ui::Interactable& interactable) {
        const std::string name = interactable.game_object().name();
        recording.push_back(interactable.hover_entered.connect(
            [this, name](const auto&) { seen.push_back("enter " + name); }));
        recording.push_back(
            interactable.hover_exited.connect([this, name](const auto&) { seen.push_back("exit " + name); }));
        recording.push_back(interactable.select_entered.connect(
            [this, name](const auto&) { seen.push_back("press " + name); }));
        recording.push_back(interactable.select_exited.connect(
            [this, name](const auto&) { seen.push_back("release " + name); }));
    }
    std::vector<std::string> seen;
    std::vector<engine::Connection> recording;
};

TEST_F(PointerTest, APressReachesTheButtonItHitsAndAMissReachesNothing) {
    auto& ok = control<ui::PressableButton>("OK", {0, 0});
    auto& cancel = control<ui::PressableButton>("Cancel", {0.3f, 0});
    int ok_clicks = 0;
    int cancel_clicks = 0;
    const auto ok_clicked = ok.clicked.connect([&] { ++ok_clicks; });
    const auto cancel_clicked = cancel.clicked.connect([&] { ++cancel_clicks; });
    auto& hand = ray_pointer();

    hand.origin = {0.3f, 0.2f, -1};  // above Cancel: nothing there
    hand.set_pressed(true);
    step();
    hand.set_pressed(false);
    step();
    EXPECT_EQ(ok_clicks + cancel_clicks, 0);

    hand.origin = {0.32f, 0.01f, -1};
    hand.set_pressed(true);
    step();
    EXPECT_EQ(hand.pressed_target(), &cancel);
    hand.set_pressed(false);
    step();
    EXPECT_EQ(cancel_clicks, 1);
    EXPECT_EQ(ok_clicks, 0);
    EXPECT_FALSE(pointer_.aim_at("Nowhere"));
}

// Controls that share a name (tabs and pages are both named by their index) are told apart by aiming at
// the object itself.
TEST_F(PointerTest, TheDesktopPointerClicksTheVeryObjectItIsGivenAmongNamesakes) {
    auto& first = control<ui::PressableButton>("2", {0, 0});
    auto& second = control<ui::PressableButton>("2", {0.3f, 0});
    int first_clicks = 0;
    int second_clicks = 0;
    const auto first_clicked = first.clicked.connect([&] { ++first_clicks; });
    const auto second_clicked = second.clicked.connect([&] { ++second_clicks; });

    ASSERT_TRUE(pointer_.click(second.game_object()));
    EXPECT_EQ(second_clicks, 1);
    EXPECT_EQ(first_clicks, 0);
    ASSERT_TRUE(pointer_.click("2"));
    EXPECT_EQ(first_clicks, 1) << "by name, the first of them";

    second.game_object().set_active(false);
    EXPECT_FALSE(pointer_.click(second.game_object())) << "a hidden control cannot be aimed at";
    EXPECT_EQ(second_clicks, 1);
    EXPECT_TRUE(pointer_.target().empty());
}

TEST_F(PointerTest, ReleasingAwayFromThePressedButtonIsNoClick) {
    auto& ok = control<ui::PressableButton>("OK", {0, 0});
    std::vector<std::string> button_events;
    const auto ok_clicked = ok.clicked.connect([&] { button_events.push_back("clicked"); });
    const auto ok_last_select_exited =
        ok.last_select_exited.connect([&] { button_events.push_back("last exit"); });
    auto& hand = ray_pointer();
    hand.origin = {0, 0, -1};
    hand.set_pressed(true);
    step();
    hand.origin = {1, 0, -1};  // slides off before letting go
    step();
    hand.set_pressed(false);
    step();
    EXPECT_EQ(button_events, (std::vector<std::string>{"last exit"}));
    EXPECT_FALSE(ok.is_selected());
}

// A button on a panel: hovering the button hovers the panel too; leaving tells the inner one first.
TEST_F(PointerTest, HoverEntersOutsideInAndExitsInsideOut) {
    auto& panel = control<ui::Interactable>("Keyboard", {0, 0}, {1, 1});
    auto& key = control<ui::PressableButton>("Q", {0.2f, 0}, {0.1f, 0.1f}, &panel.game_object());
    record(panel);
    record(key);
    auto& hand = ray_pointer();
    hand.origin = {0.2f, 0, -1};
    step();
    EXPECT_TRUE(key.is_hovered());
    hand.origin = {-0.2f, 0, -1};  // still on the panel
    step();
    hand.origin = {0.2f, 0, -1};
    step();
    hand.origin = {3, 0, -1};
    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Keyboard", "enter Q", "exit Q", "enter Q", "exit Q",
                                              "exit Keyboard"}));
    EXPECT_FALSE(panel.is_hovered());
}

TEST_F(PointerTest, SliderFollowsAPressDragAndRelease) {
    auto& slider = control<ui::Slider>("Scroll", {0, 0}, {0.04f, 0.4f});
    slider.direction = ui::SliderDirection::BottomToTop;
    std::vector<float> values;
    const auto slider_value_updated = slider.value_updated.connect([&](float v) { values.push_back(v); });
    record(slider);
    auto& hand = ray_pointer();
    hand.origin = {0, 0, -1};
    hand.set_pressed(true);
    step();
    hand.origin = {0.5f, 0.1f, -1};  // off the slider sideways: the drag still follows the height
    step();
    hand.origin = {0, 0.5f, -1};  // past the top
    step();
    hand.set_pressed(false);
    step();
    hand.origin = {0, -0.1f, -1};  // released: no longer dragging
    step();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 0.5f, 1e-5f);
    EXPECT_NEAR(values[1], 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(values[2], 1.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Scroll", "press Scroll", "exit Scroll", "release Scroll",
                                              "enter Scroll"}));
}

// The nearest hit takes the press, a collider or a rectangle alike; what lies behind hears nothing.
TEST_F(PointerTest, FirstHitWinsAcrossCollidersAndRectangles) {
    auto& card = control<ui::PressableButton>("card", {0, 0});
    auto& cube = create("cube");
    cube.add_component<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
    auto& cube_button = cube.add_component<ui::PressableButton>();
    int card_clicks = 0;
    int cube_clicks = 0;
    const auto card_clicked = card.clicked.connect([&] { ++card_clicks; });
    const auto cube_button_clicked = cube_button.clicked.connect([&] { ++cube_clicks; });

    cube.transform().set_position({0, 0, -0.5f});  // in front of the card
    EXPECT_TRUE(pointer_.click("card"));
    cube.transform().set_position({0, 0, 0.5f});  // behind it
    EXPECT_TRUE(pointer_.click("card"));
    cube.set_layer(3);
    cube.transform().set_position({0, 0, -0.5f});
    pointer_.raycast_mask = ~engine::layer_bit(3);  // in front, but on a layer the pointer ignores
    EXPECT_TRUE(pointer_.click("card"));
    EXPECT_EQ(cube_clicks, 1);
    EXPECT_EQ(card_clicks, 2);
}

// With a viewer close to the card, only what stands between the viewer's eyes and the card is in front:
// something behind the viewer, though within the pointer's stand-off, takes no hit.
TEST_F(PointerTest, OnlyWhatStandsBetweenTheViewerAndTheControlIsInFront) {
    auto& card = control<ui::PressableButton>("card", {0, 0});
    auto& cube = create("cube");
    cube.add_component<engine::BoxCollider>().size = {0.1f, 0.1f, 0.1f};
    auto& cube_button = cube.add_component<ui::PressableButton>();
    auto& eyes = create("Main Camera");
    eyes.set_tag(engine::Camera::kMainCameraTag);
    eyes.add_component<engine::Camera>();
    eyes.transform().set_position({0, 0, -0.3f});
    int card_clicks = 0;
    int cube_clicks = 0;
    const auto card_clicked = card.clicked.connect([&] { ++card_clicks; });
    const auto cube_button_clicked = cube_button.clicked.connect([&] { ++cube_clicks; });

    cube.transform().set_position({0, 0, -0.6f});  // behind the viewer
    EXPECT_TRUE(pointer_.click("card"));
    EXPECT_EQ(card_clicks, 1);
    cube.transform().set_position({0, 0, -0.15f});  // between the viewer and the card
    EXPECT_TRUE(pointer_.click("card"));
    EXPECT_EQ(cube_clicks, 1);
    EXPECT_EQ(card_clicks, 1);
    // A viewer farther away than the stand-off: the ray starts at the stand-off, as without one.
    eyes.transform().set_position({0, 0, -3.0f});
    cube.transform().set_position({0, 0, -2.0f});
    EXPECT_TRUE(pointer_.click("card"));
    EXPECT_EQ(card_clicks, 2);
}

TEST_F(PointerTest, AButtonOnAPanelTakesThePressBeforeThePanel) {
    auto& panel = control<ui::PressableButton>("panel", {0, 0}, {1, 1});
    auto& button = control<ui::PressableButton>("button", {0, 0}, {0.1f, 0.1f}, &panel.game_object());
    int panel_clicks = 0;
    int button_clicks = 0;
    const auto panel_clicked = panel.clicked.connect([&] { ++panel_clicks; });
    const auto button_clicked = button.clicked.connect([&] { ++button_clicks; });
    EXPECT_TRUE(pointer_.click("button"));
    EXPECT_EQ(button_clicks, 1);
    EXPECT_EQ(panel_clicks, 0);
}

TEST_F(PointerTest, ADestroyedPressTargetIsNeverReleased) {
    auto& ok = control<ui::PressableButton>("OK", {0, 0});
    record(ok);
    auto& hand = ray_pointer();
    hand.set_pressed(true);
    step();
    player().destroy_immediate(ok.game_object());
    hand.set_pressed(false);
    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"enter OK", "press OK"}));
    EXPECT_EQ(hand.pressed_target(), nullptr);
}

// A hand that goes away leaves nothing hovered or held, and what it held is not clicked.
TEST_F(PointerTest, APointerThatGoesAwayExitsAndReleasesWithoutAClick) {
    auto& ok = control<ui::PressableButton>("OK", {0, 0});
    record(ok);
    int clicks = 0;
    const auto ok_clicked = ok.clicked.connect([&] { ++clicks; });
    auto& hand = ray_pointer();
    hand.set_pressed(true);
    step();
    hand.set_enabled(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter OK", "press OK", "exit OK", "release OK"}));
    EXPECT_FALSE(ok.is_hovered());
    EXPECT_FALSE(ok.is_selected());
    hand.set_enabled(true);
    hand.set_pressed(false);
    step();
    EXPECT_EQ(clicks, 0);

    hand.set_pressed(true);
    step();
    player().destroy_immediate(hand.game_object());
    EXPECT_FALSE(ok.is_hovered());
    EXPECT_FALSE(ok.is_selected());
    EXPECT_EQ(clicks, 0);
}

// The desktop pointer can aim along a control, as a hand aims at one end of a slider.
TEST_F(PointerTest, DesktopPointerAimsAtAPointOfTheControlsRectangle) {
    auto& level = control<ui::Slider>("Level", {0.2f, 0}, {0.4f, 0.04f});
    const struct {
        engine::Vector2 point;
        float value;
    } cases[] = {{{0.25f, 0.5f}, 0.25f}, {{1.0f, 0.0f}, 1.0f}, {{0.0f, 1.0f}, 0.0f}, {{0.5f, 0.5f}, 0.5f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(pointer_.aim_at("Level", c.point));
        pointer_.set_pressed(true);
        events_.process(pointer_);
        pointer_.set_pressed(false);
        events_.process(pointer_);
        EXPECT_NEAR(level.value(), c.value, 1e-5f) << c.point.x << ", " << c.point.y;
    }
    // The plain aim goes back to the centre.
    level.set_value(0.0f);
    ASSERT_TRUE(pointer_.aim_at("Level", {0.9f, 0.5f}));
    ASSERT_TRUE(pointer_.click("Level"));
    EXPECT_NEAR(level.value(), 0.5f, 1e-5f);
    EXPECT_FALSE(pointer_.aim_at("Nothing", {0.5f, 0.5f}));
}

}  // namespace

namespace {

// A panel whose raycaster is off takes no pointer: presses pass through its controls to what lies behind,
// for a collider key as for a rectangle button, and reach them again once it is back on.
TEST_F(PointerTest, ASwitchedOffRaycasterLetsPointersPassThroughItsPanel) {
    auto& behind = control<ui::PressableButton>("Behind", {0, 0});
    auto& panel = create("Panel");
    panel.transform().set_position({0, 0, -0.5f});
    auto& raycaster = panel.add_component<ui::GraphicRaycaster>();
    auto& key_object = create("Key", &panel);
    key_object.add_component<engine::BoxCollider>().size = {0.1f, 0.1f, 0.01f};
    auto& key = key_object.add_component<ui::PressableButton>();
    auto& button_object = create("Button", &panel);
    button_object.add_component<ui::RectTransform>().set_size({0.1f, 0.1f});
    auto& button = button_object.add_component<ui::PressableButton>();
    std::vector<std::string> clicks;
    std::vector<engine::Connection> counting;
    for (auto* pressed : {&behind, &key, &button}) {
        counting.push_back(
            pressed->clicked.connect([&, pressed] { clicks.push_back(pressed->game_object().name()); }));
    }
    auto& hand = ray_pointer();
    hand.origin = {0, 0, -1};
    const auto click = [&] {
        hand.set_pressed(true);
        step();
        hand.set_pressed(false);
        step();
    };
    for (const bool on : {true, false, true}) {
        raycaster.set_enabled(on);
        for (auto* shown : {&key_object, &button_object}) {
            key_object.set_active(shown == &key_object);
            button_object.set_active(shown == &button_object);
            clicks.clear();
            click();
            EXPECT_EQ(clicks, std::vector<std::string>{on ? shown->name() : "Behind"})
                << shown->name() << (on ? " with the raycaster on" : " with the raycaster off");
        }
    }
}

// While another program has the display, the hands and the desktop pointer still hover but press nothing;
// a press already under way lets go without a click, and presses work again once released.
TEST_F(PointerTest, HeldPressesPressNothingAndAPressUnderWayLetsGoWithoutAClick) {
    auto& ok = control<ui::PressableButton>("OK", {0, 0});
    record(ok);
    int clicks = 0;
    const auto ok_clicked = ok.clicked.connect([&] { ++clicks; });
    auto& hand = ray_pointer();
    hand.origin = {0.01f, 0.01f, -1};
    hand.set_pressed(true);
    step();
    ASSERT_EQ(hand.pressed_target(), &ok);

    events_.hold_presses("a session is running");
    EXPECT_EQ(events_.presses_held(), std::optional<std::string>("a session is running"));
    step();
    EXPECT_EQ(hand.pressed_target(), nullptr);
    hand.set_pressed(false);
    step();
    EXPECT_EQ(clicks, 0) << "the press under way was let go, not clicked";

    for (int attempt = 0; attempt < 2; ++attempt) {
        hand.set_pressed(true);
        step();
        hand.set_pressed(false);
        step();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"enter OK", "press OK", "release OK"}))
        << "the hand hovers on and presses nothing";
    EXPECT_TRUE(pointer_.click("OK")) << "the desktop pointer still aims";
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events_.current_selected_game_object(), nullptr);

    events_.release_presses();
    EXPECT_EQ(events_.presses_held(), std::nullopt);
    EXPECT_TRUE(pointer_.click("OK"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
