#include "runtime/gui/input_field_script.h"

#include <gtest/gtest.h>

#include "runtime/gui/keyboard_fixture.h"
#include "runtime/gui/text_case.h"

namespace tevrin::gui_test {
namespace {

class InputFieldScriptTest : public KeyboardFixture {};

TEST_F(InputFieldScriptTest, AtStartTheFieldKeepsTheSystemKeyboardHiddenAndTakesItsSizeAsOneLine) {
    auto& script = add_field("Notes", {.multi_line = true, .size = {200.0f, 40.0f}});
    const ui::TextInputField& field = *script.GetInputField();
    EXPECT_TRUE(field.should_hide_mobile_input);
    EXPECT_TRUE(field.should_hide_soft_keyboard);
    EXPECT_FALSE(field.on_focus_select_all);
    EXPECT_FALSE(field.reset_on_deactivation);
    EXPECT_EQ(script.InputfieldDefaultSize(), engine::Vector2(200.0f, 40.0f));
    EXPECT_EQ(script.TargetKeyboard(), manager_);
}

TEST_F(InputFieldScriptTest, EnterFinishesASingleLineFieldAndHidesTheKeyboard) {
    auto& script = add_field("Port");
    select(script);
    press_all({"8", "0"});
    press("Enter");
    EXPECT_EQ(script.Text(), "80");
    EXPECT_FALSE(keyboard_object_->active_self());
    EXPECT_FALSE(script.GetInputField()->is_focused());
    EXPECT_EQ(events_->current_selected_game_object(), nullptr);
    EXPECT_FALSE(manager_->canDeselect);
    EXPECT_EQ(manager_->TargetInput(), nullptr);
}

TEST_F(InputFieldScriptTest, AMultiLineFieldGrowsByOneStepPerLineAndShrinksBack) {
    auto& script = add_field("Notes", {.multi_line = true});
    auto& rect = *script.get_component<ui::RectTransform>();
    select(script);
    struct Step {
        const char* key;
        float height;
    };
    const Step steps[] = {{"a", 30.0f},         {"Enter", 45.0f},     {"Enter", 60.0f},    {"b", 60.0f},
                          {"Backspace", 60.0f}, {"Backspace", 45.0f}, {"Backspace", 30.0f}};
    for (const auto& s : steps) {
        press(s.key);
        EXPECT_FLOAT_EQ(rect.size().y, s.height) << "after " << s.key;
        EXPECT_FLOAT_EQ(rect.size().x, 160.0f);
    }
    EXPECT_EQ(script.Text(), "A");
    EXPECT_TRUE(keyboard_shown()) << "Enter in a multi-line field does not close";
}

TEST_F(InputFieldScriptTest, KeysLandAtTheEndOfTheTextWhereverTheCaretOrSelectionWas) {
    auto& script = add_field("Label");
    select(script);
    press_all({"a", "b", "c"});
    ui::TextInputField& field = *script.GetInputField();
    field.set_caret_position(1);
    press("x");
    EXPECT_EQ(script.Text(), "Abcx");
    field.select(0, 2);
    ASSERT_TRUE(script.isSelectingText);
    press("y");
    EXPECT_EQ(script.Text(), "Abcxy") << "the caret goes to the end first, which ends the selection";
    EXPECT_FALSE(script.isSelectingText);
    EXPECT_EQ(field.caret_position(), static_cast<int>(script.Text().size()));
}

TEST_F(InputFieldScriptTest, MultiByteCharactersAreTypedAndErasedWhole) {
    auto& script = add_field("Label");
    select(script);
    press("a");
    press("#+=");
    press_all({"m", "m"});  // the euro sign on the page of symbols
    EXPECT_EQ(script.Text(), "A\xE2\x82\xAC\xE2\x82\xAC");
    press("Backspace");
    EXPECT_EQ(script.Text(), "A\xE2\x82\xAC");
    press("Backspace");
    press("#+=");
    press("b");
    EXPECT_EQ(script.Text(), "Ab");
}

TEST_F(InputFieldScriptTest, DisablingTheFieldClosesTheKeyboard) {
    auto& script = add_field("Label");
    select(script);
    script.set_enabled(false);
    EXPECT_FALSE(keyboard_object_->active_self());
    EXPECT_EQ(manager_->TargetInput(), nullptr);
    EXPECT_EQ(events_->current_selected_game_object(), nullptr);
}

TEST(TextCaseTest, LettersChangeCaseOthersStay) {
    const struct {
        const char* text;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"aZ1", "AZ1", "az1"},
        {"\xC3\xA9\xC3\x89", "\xC3\x89\xC3\x89", "\xC3\xA9\xC3\xA9"},  // e acute
        {"\xC3\x97\xC3\xB7", "\xC3\x97\xC3\xB7", "\xC3\x97\xC3\xB7"},  // multiplication and division signs
        {"\xC3\x9F", "\xC3\x9F", "\xC3\x9F"},                          // sharp s
        {"\xE2\x82\xAC", "\xE2\x82\xAC", "\xE2\x82\xAC"},              // euro sign
        {"\xC3z\xC3", "\xC3Z\xC3", "\xC3z\xC3"},  // cut sequences: the letter still changes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUpperText(c.text), c.upper) << c.text;
        EXPECT_EQ(ToLowerText(c.text), c.lower) << c.text;
    }
}

}  // namespace
}  // namespace tevrin::gui_test
