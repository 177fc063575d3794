#include "runtime/gui/keyboard_manager.h"

#include <gtest/gtest.h>

#include "runtime/gui/keyboard_fixture.h"

namespace tevrin::gui_test {
namespace {

class KeyboardManagerTest : public KeyboardFixture {
  protected:
    // The keyboard up with no field bound, as after a field went away while it was shown.
    void show_unbound() {
        manager_->Panel()->set_active(true);
        raycaster().set_enabled(true);
    }
};

TEST_F(KeyboardManagerTest, AtStartTheKeysShowTheirValuesAndThePanelIsHiddenUntilAFieldBinds) {
    EXPECT_FALSE(keyboard_shown());
    EXPECT_FALSE(raycaster().enabled());
    EXPECT_EQ(label("q"), "q");
    EXPECT_EQ(label("Enter"), "Enter");
    EXPECT_EQ(manager_->_reflectionText->text(), "|");

    auto& field = add_field("Address");
    select(field);
    EXPECT_TRUE(keyboard_shown());
    EXPECT_TRUE(raycaster().enabled());
    EXPECT_EQ(manager_->TargetInput(), &field);
    EXPECT_TRUE(panel_animator().fired_triggers().empty()) << "a hidden panel is shown, not triggered";

    press_all({"h", "i"});
    step();
    EXPECT_EQ(manager_->_reflectionText->text(), "Hi");
}

TEST_F(KeyboardManagerTest, ShiftFollowsTheTextCapitalFirstThenLowerAndBackOnEmpty) {
    auto& field = add_field("Label");
    select(field);
    struct Step {
        const char* key;
        const char* text;
        bool shifted_after;
    };
    const Step steps[] = {
        {"h", "H", false},       {"i", "Hi", false},         {"Shift", "Hi", true},
        {"x", "HiX", false},     {"Backspace", "Hi", false}, {"Backspace", "H", false},
        {"Backspace", "", true}, {"Backspace", "", true},    {"o", "O", false},
        {"Space", "O ", false},  {"1", "O 1", false},
    };
    ASSERT_TRUE(keys_shifted()) << "an empty field starts with capitals";
    for (const auto& s : steps) {
        press(s.key);
        EXPECT_EQ(field.Text(), s.text) << "after " << s.key;
        EXPECT_EQ(keys_shifted(), s.shifted_after) << "after " << s.key;
    }
}

TEST_F(KeyboardManagerTest, SelectingTheBoundFieldAgainStartsNoNewSelection) {
    auto& field = add_field("Label");
    select(field);
    press("Shift");  // the user drops the automatic capital
    ASSERT_FALSE(manager_->isShifted);
    select(field);
    EXPECT_FALSE(manager_->isShifted) << "no shift check";
    EXPECT_TRUE(panel_animator().fired_triggers().empty()) << "no Stay trigger";

    auto& other = add_field("Port");
    select(other);
    EXPECT_EQ(manager_->TargetInput(), &other);
    EXPECT_TRUE(manager_->isShifted);
    EXPECT_EQ(panel_animator().fired_triggers(), std::vector<std::string>{KeyboardManager::kStayTrigger});
}

TEST_F(KeyboardManagerTest, ThePageOfSymbolsSwitchesLabelsAndLocksShift) {
    auto& field = add_field("Label");
    select(field);
    press("#+=");
    EXPECT_TRUE(manager_->isAdditionalValue);
    EXPECT_EQ(label("#+="), "abc");
    EXPECT_EQ(label("q"), "[");
    EXPECT_EQ(label("1"), "1") << "no additional value: the normal label stays";
    EXPECT_EQ(label("Space"), "Space");
    EXPECT_FALSE(key("Shift").IsEnable());
    EXPECT_FALSE(key("Shift").BoxCollider()->enabled());

    press("Shift");  // a switched-off button ignores the press
    EXPECT_TRUE(manager_->isShifted);
    press_all({"q", "1", "p"});
    EXPECT_EQ(field.Text(), "[1=");

    press("#+=");
    EXPECT_EQ(label("q"), "q");
    EXPECT_TRUE(key("Shift").IsEnable());
    EXPECT_TRUE(key("Shift").BoxCollider()->enabled());
    press("q");
    EXPECT_EQ(field.Text(), "[1=q");
}

TEST_F(KeyboardManagerTest, KeysShownAgainShowThePageTheKeyboardIsOn) {
    auto& field = add_field("Label");
    select(field);
    press("#+=");
    manager_->Panel()->set_active(false);
    manager_->Panel()->set_active(true);
    EXPECT_TRUE(manager_->isAdditionalValue);
    EXPECT_EQ(label("#+="), "abc");
    EXPECT_EQ(label("q"), "[");
    EXPECT_EQ(label("1"), "1");
    press("q");
    EXPECT_EQ(field.Text(), "[");
}

TEST_F(KeyboardManagerTest, TheFileNameFilterHidesSlashKeysOnlyWhileItsFieldIsBound) {
    auto& file_name = add_field("File", {.hide_invalid_file_name_chars = true});
    auto& address = add_field("Address");
    select(file_name);
    EXPECT_FALSE(key("/").game_object().active_self());
    EXPECT_TRUE(key("Enter").game_object().active_self());
    EXPECT_TRUE(key("a").game_object().active_self());

    select(address);
    EXPECT_TRUE(key("/").game_object().active_self());
    EXPECT_EQ(label("/"), "/");
    press("/");
    EXPECT_EQ(address.Text(), "/");
}

TEST_F(KeyboardManagerTest, EnterWithNoFieldClosesTheKeyboardAndTellsItsListeners) {
    int closes = 0;
    auto connection = manager_->CloseKeyboard.connect([&] { ++closes; });
    show_unbound();

    press("Enter");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(panel_animator().fired_triggers(), std::vector<std::string>{KeyboardManager::kCloseTrigger});
    EXPECT_FALSE(raycaster().enabled());
    step(30);
    EXPECT_FALSE(manager_->Panel()->active_self()) << "the close animation hides the panel at its end";

    press("a");  // any other key without a field does nothing but click
    EXPECT_EQ(closes, 1);
}

TEST_F(KeyboardManagerTest, TheClickRestartsOnEveryKeyAlsoWithoutAField) {
    ui::AudioSource& click = *manager_->buttonPressedSoundSource;
    show_unbound();
    press("a");
    EXPECT_TRUE(click.is_playing());
    step(2);
    ASSERT_GT(click.time(), 0.0f);
    press("b");
    EXPECT_EQ(click.plays(), 2);
    EXPECT_FLOAT_EQ(click.time(), 0.0f);

    auto& field = add_field("Label");
    select(field);
    press("Shift");
    EXPECT_EQ(click.plays(), 2) << "shift and the page switch send nothing";
    press("Space");
    EXPECT_EQ(click.plays(), 3);
}

TEST_F(KeyboardManagerTest, ALostFocusComesBackWhileThePointerIsOnTheKeyboardElseTheKeyboardCloses) {
    auto& field = add_field("Label");
    select(field);
    ui::TextInputField& input = *field.GetInputField();

    manager_->OnPointerEnter();
    input.deactivate_input_field();
    manager_->DeselectInput(&field);
    step();
    EXPECT_TRUE(input.is_focused());
    EXPECT_EQ(manager_->TargetInput(), &field);

    manager_->OnPointerExit();
    manager_->DeselectInput(&field);
    EXPECT_TRUE(manager_->IsSelectedInputField()) << "the step waits for the end of the frame";
    step();
    EXPECT_FALSE(input.is_focused());
    EXPECT_EQ(manager_->TargetInput(), nullptr);
    EXPECT_FALSE(manager_->IsSelectedInputField());
    EXPECT_EQ(panel_animator().fired_triggers(), std::vector<std::string>{KeyboardManager::kCloseTrigger});
    EXPECT_FALSE(raycaster().enabled());

    manager_->DeselectInput(&field);  // nothing bound: nothing to do
    step();
    EXPECT_EQ(panel_animator().fired_triggers().size(), 1u);
}

TEST_F(KeyboardManagerTest, DeselectingAFieldClosesTheKeyboardAndTheNextSelectionBinds) {
    auto& field = add_field("Label");
    auto& other = add_field("Port");
    select(field);
    press("a");
    field.OnDeselected();
    EXPECT_FALSE(keyboard_object_->active_self());
    EXPECT_EQ(manager_->TargetInput(), nullptr) << "no stale field stays bound";
    EXPECT_FALSE(field.GetInputField()->is_focused());
    step(3);

    select(field);
    EXPECT_TRUE(keyboard_shown());
    EXPECT_EQ(manager_->TargetInput(), &field);
    press("b");
    EXPECT_EQ(field.Text(), "Ab");

    field.OnDeselected();
    select(other);
    EXPECT_EQ(manager_->TargetInput(), &other);
    press("c");
    EXPECT_EQ(other.Text(), "C");
    EXPECT_EQ(field.Text(), "Ab");
}

TEST_F(KeyboardManagerTest, AKeyInitialisedTwiceSendsOnce) {
    auto& field = add_field("Label");
    select(field);
    manager_->InitKeyboard();
    press("a");
    EXPECT_EQ(field.Text(), "A");
}

}  // namespace
}  // namespace tevrin::gui_test
