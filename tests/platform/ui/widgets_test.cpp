#include <gtest/gtest.h>

#include "platform/ui/event_system.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/text_input_field.h"
#include "platform/ui/text_label.h"
#include "support/player_fixture.h"

namespace {

class WidgetsTest : public test_support::PlayerFixture {};

TEST_F(WidgetsTest, ButtonClickAndForcedToggleFireOnlyOnChange) {
    auto& button = create("tab").add_component<ui::PressableButton>();
    std::vector<std::string> seen;
    button.clicked.subscribe([&] { seen.push_back("clicked"); });
    button.last_select_exited.subscribe([&] { seen.push_back("exited"); });
    button.toggled.subscribe([&] { seen.push_back("on"); });
    button.untoggled.subscribe([&] { seen.push_back("off"); });

    button.force_set_toggled(false);
    button.force_set_toggled(true);
    button.force_set_toggled(true);
    button.click();
    button.toggle_mode = true;
    button.click();
    button.set_enabled(false);
    button.click();
    EXPECT_EQ(seen, (std::vector<std::string>{"on", "clicked", "exited", "clicked", "off", "exited"}));
    EXPECT_FALSE(button.is_toggled());
}

TEST_F(WidgetsTest, InputFieldEditsAtTheCaret) {
    auto& field = create("port").add_component<ui::TextInputField>();
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field.value_changed.subscribe([&](const std::string& t) { changes.push_back(t); });
    field.end_edit_event.subscribe([&](const std::string& t) { ends.push_back(t); });

    field.set_text("9999");
    EXPECT_EQ(field.caret_position(), 0);
    field.move_text_end(false);
    EXPECT_EQ(field.caret_position(), 4);
    EXPECT_FALSE(field.has_selection());
    field.send_backspace();
    field.type("8");
    EXPECT_EQ(field.text(), "9998");
    field.select(0, 2);
    field.type("1");
    EXPECT_EQ(field.text(), "198");
    EXPECT_EQ(field.caret_position(), 1);
    field.set_caret_position(0);
    field.send_backspace();  // nothing before the caret
    field.process_event({ui::KeyCode::Return, '\0'});
    EXPECT_EQ(changes, (std::vector<std::string>{"9999", "999", "9998", "198"}));  // one change per key
    EXPECT_EQ(ends, (std::vector<std::string>{"198"}));

    field.read_only = true;
    field.type("x");
    EXPECT_EQ(field.text(), "198");
}

TEST_F(WidgetsTest, InputFieldSelectionAndFocusEvents) {
    auto& field = create("label").add_component<ui::TextInputField>();
    field.set_text_without_notify("hello");
    std::vector<std::string> seen;
    field.text_selection.subscribe([&](const std::string&, int a, int b) {
        seen.push_back("sel " + std::to_string(a) + "-" + std::to_string(b));
    });
    field.end_text_selection.subscribe([&](const std::string&, int, int) { seen.push_back("sel end"); });
    field.select_event.subscribe([&](const std::string&) { seen.push_back("focus"); });
    field.deselect_event.subscribe([&](const std::string&) { seen.push_back("blur"); });
    field.end_edit_event.subscribe([&](const std::string& t) { seen.push_back("end " + t); });

    field.activate_input_field();
    field.select(4, 1);
    field.move_text_end(false);
    field.deactivate_input_field();
    EXPECT_EQ(seen, (std::vector<std::string>{"focus", "sel 1-4", "sel end", "end hello", "blur"}));
    EXPECT_FALSE(field.is_focused());
}

TEST_F(WidgetsTest, LabelAndEventSystemSelection) {
    auto& label = create("caption").add_component<ui::TextLabel>("a");
    int changes = 0;
    label.text_changed.subscribe([&](const std::string&) { ++changes; });
    label.set_text("a");
    label.set_text("b");
    EXPECT_EQ(changes, 1);

    EXPECT_EQ(ui::EventSystem::current(), nullptr);
    auto& system_object = create("EventSystem");
    auto& events = system_object.add_component<ui::EventSystem>();
    auto& selected = create("button");
    ASSERT_EQ(ui::EventSystem::current(), &events);
    events.set_selected_game_object(&selected);
    EXPECT_EQ(events.current_selected_game_object(), &selected);
    player().destroy_immediate(selected);
    EXPECT_EQ(events.current_selected_game_object(), nullptr);
    player().destroy_immediate(system_object);
    EXPECT_EQ(ui::EventSystem::current(), nullptr);
}

}  // namespace

namespace {

TEST_F(WidgetsTest, InputFieldBackspaceRemovesAWholeMultiByteCharacter) {
    auto& field = create("label").add_component<ui::TextInputField>();
    field.set_text("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");  // a, e acute, euro sign, an emoji
    field.move_text_end(false);
    std::vector<std::string> left;
    for (int i = 0; i < 5; ++i) {
        field.send_backspace();
        left.push_back(field.text());
    }
    EXPECT_EQ(left, (std::vector<std::string>{"a\xC3\xA9\xE2\x82\xAC", "a\xC3\xA9", "a", "", ""}));
}

TEST_F(WidgetsTest, InputFieldFocusFlagsSelectAllAndResetOnDeactivation) {
    auto& field = create("label").add_component<ui::TextInputField>();
    field.set_text_without_notify("hello");
    field.on_focus_select_all = true;
    field.activate_input_field();
    EXPECT_EQ(field.selection_anchor(), 0);
    EXPECT_EQ(field.selection_focus(), 5);

    field.reset_on_deactivation = true;
    field.deactivate_input_field();
    EXPECT_FALSE(field.has_selection());
    EXPECT_EQ(field.caret_position(), 0);
}

}  // namespace
