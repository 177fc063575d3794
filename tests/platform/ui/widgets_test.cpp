/*
 * Drives buttons, text fields, labels and the event system through clicks and direct calls, and
 * checks both the state they end in and the signals they send. Tests that care about order append
 * a short word per signal to one list and compare the whole list at the end, so a missing, doubled
 * or misplaced signal fails. Text field positions are counted in code points. Focus is checked
 * from two sides, the field's own flag and the object the event system holds as selected.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/event_system.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/text_input_field.h"
#include "platform/ui/text_label.h"
#include "pointer_fixture.h"

namespace {

class WidgetsTest : public test_support::PointerFixture {};

TEST_F(WidgetsTest, ButtonClickAndForcedToggleFireOnlyOnChange) {
    auto& button = control<ui::PressableButton>("tab", {0, 0});
    std::vector<std::string> seen;
    const auto button_clicked = button.clicked.connect([&] { seen.push_back("clicked"); });
    const auto button_last_select_exited =
        button.last_select_exited.connect([&] { seen.push_back("exited"); });
    const auto button_toggled = button.toggled.connect([&] { seen.push_back("on"); });
    const auto button_untoggled = button.untoggled.connect([&] { seen.push_back("off"); });

    // The button starts off, so this changes nothing and sends nothing. Of the two calls with true
    // that follow, only the first is a change, which gives the single "on".
    button.force_set_toggled(false);
    button.force_set_toggled(true);
    button.force_set_toggled(true);
    // With toggle mode still off, a click sends "clicked" and "exited" but leaves the button on.
    // The next click, in toggle mode, turns it off, and "off" arrives between those two.
    EXPECT_TRUE(pointer_.click("tab"));
    button.toggle_mode = true;
    EXPECT_TRUE(pointer_.click("tab"));
    button.set_enabled(false);
    EXPECT_TRUE(pointer_.click("tab"));  // aimed, but a disabled button takes no press
    EXPECT_EQ(seen, (std::vector<std::string>{"on", "clicked", "exited", "clicked", "off", "exited"}));
    EXPECT_FALSE(button.is_toggled());
}

TEST_F(WidgetsTest, InputFieldEditsAtTheCaret) {
    auto& field = create("port").add_component<ui::TextInputField>();
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    const auto field_value_changed =
        field.value_changed.connect([&](const std::string& t) { changes.push_back(t); });
    const auto field_end_edit_event =
        field.end_edit_event.connect([&](const std::string& t) { ends.push_back(t); });

    // Setting the text leaves the caret at 0, so it has to be moved to the end before Backspace
    // has anything to remove.
    field.set_text("9999");
    EXPECT_EQ(field.caret_position(), 0);
    field.move_text_end(false);
    EXPECT_EQ(field.caret_position(), 4);
    EXPECT_FALSE(field.has_selection());
    field.send_backspace();
    field.type("8");
    EXPECT_EQ(field.text(), "9998");
    // Typing replaces the selection: the first two characters of "9998" give way to "1", and the
    // caret lands after the inserted character, at 1.
    field.select(0, 2);
    field.type("1");
    EXPECT_EQ(field.text(), "198");
    EXPECT_EQ(field.caret_position(), 1);
    field.set_caret_position(0);
    field.send_backspace();  // nothing before the caret
    // Return reports the text as it stands through end_edit_event, even though this field was
    // never activated.
    field.process_event({ui::KeyCode::Return, U'\0'});
    EXPECT_EQ(changes, (std::vector<std::string>{"9999", "999", "9998", "198"}));  // one change per key
    EXPECT_EQ(ends, (std::vector<std::string>{"198"}));

    // Read-only is set last because it blocks typing; the edits above need the field writable.
    field.read_only = true;
    field.type("x");
    EXPECT_EQ(field.text(), "198");
}

// Caret, selection and Backspace count code points of multi-byte text, never bytes.
TEST_F(WidgetsTest, InputFieldEditsCodePointsOfMultiByteText) {
    // Anchor and focus are in code points. Equal values mean a bare caret, and an anchor greater
    // than the focus means a selection made backwards.
    struct Case {
        const char* name;
        std::string text;
        int anchor;
        int focus;
        std::function<void(ui::TextInputField&)> edit;
        std::string expected;
        int caret;
    };
    // In the emoji case caret 2 lies after byte 5 of the text, yet one Backspace takes the whole
    // four-byte character and leaves the caret at 1. Malformed bytes count one by one instead: in
    // the cut sequence caret 2 lies before "z", so only the byte 0x82 goes and 0xE2 stays.
    const std::vector<Case> cases = {
        {"backspace after a two-byte letter", "caf\u00e9", 4, 4, [](auto& f) { f.send_backspace(); }, "caf",
         3},
        {"backspace after a four-byte emoji", "a\U0001F600b", 2, 2, [](auto& f) { f.send_backspace(); }, "ab",
         1},
        {"typing between multi-byte letters", "\u00fc\u00df", 1, 1, [](auto& f) { f.type("\u20ac!"); },
         "\u00fc\u20ac!\u00df", 3},
        {"a typed code point", "ab", 1, 1,
         [](auto& f) {
             // A key event without a key code still types its character, here a two-byte one that
             // moves the caret by one.
             f.process_event({ui::KeyCode::None, U'\u00e5'});
         },
         "a\u00e5b", 2},
        {"a surrogate is no character", "ab", 1, 1,
         [](auto& f) {
             // Surrogates have no valid UTF-8 form, so the event must leave text and caret alone.
             // The value is built from a number because a character literal cannot name a
             // surrogate.
             f.process_event({ui::KeyCode::None, char32_t{0xD800}});
         },
         "ab", 1},
        {"selection replaced backwards", "\u65e5\u672c\u8a9e", 3, 1, [](auto& f) { f.type("x"); }, "\u65e5x",
         2},
        {"selection removed by backspace", "\u00e9\u00e8\u00ea", 0, 2, [](auto& f) { f.send_backspace(); },
         "\u00ea", 0},
        {"text end counts code points", "\u00e9\u00e8", 0, 0, [](auto& f) { f.move_text_end(false); },
         "\u00e9\u00e8", 2},
        {"a stray continuation byte edits alone", "a\x80", 2, 2, [](auto& f) { f.send_backspace(); }, "a", 1},
        {"a cut sequence edits byte by byte", "\xE2\x82z", 2, 2, [](auto& f) { f.send_backspace(); }, "\xE2z",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& field = create(c.name).add_component<ui::TextInputField>();
        // The text goes in before the selection, whose indices refer to it.
        field.set_text_without_notify(c.text);
        field.select(c.anchor, c.focus);
        c.edit(field);
        EXPECT_EQ(field.text(), c.expected);
        EXPECT_EQ(field.caret_position(), c.caret);
        EXPECT_FALSE(field.has_selection());
    }
}

TEST_F(WidgetsTest, InputFieldCaretStaysInsideTheCodePoints) {
    auto& field = create("name").add_component<ui::TextInputField>();
    field.set_text_without_notify("\u00e9t\u00e9");  // 5 bytes, 3 code points
    // 5 is the length in bytes. The caret is held to the 3 code points, so a limit taken from the
    // byte count would fail here.
    field.set_caret_position(5);
    EXPECT_EQ(field.caret_position(), 3);
    std::vector<std::pair<int, int>> selections;
    const auto field_text_selection = field.text_selection.connect(
        [&](const std::string&, int a, int b) { selections.emplace_back(a, b); });
    // Moving without extending selects nothing and sends no selection signal. Only the later move
    // with true, from caret 1 to the end at 3, reports a range.
    field.move_text_end(false);
    field.set_caret_position(1);
    field.move_text_end(true);
    EXPECT_EQ(selections, (std::vector<std::pair<int, int>>{{1, 3}}));
}

// Focus follows the event system's selection, whether a pointer presses the field or code selects it.
TEST_F(WidgetsTest, InputFieldFocusGoesThroughTheSelection) {
    auto& first = control<ui::TextInputField>("first", {0, 0});
    auto& second = control<ui::TextInputField>("second", {0.5f, 0});
    // A plain rectangle with no control on it, placed away from both fields, gives the pointer
    // something to hit that cannot take the focus.
    auto& background = create("background").add_component<ui::RectTransform>();
    background.set_size({0.2f, 0.2f});
    background.set_anchored_position({0, 1});
    std::vector<std::string> seen;
    std::vector<engine::Connection> focus;
    for (auto* field : {&first, &second}) {
        // The lambda copies the field pointer, since the loop variable is gone by the time the
        // signal fires.
        focus.push_back(field->select_event.connect(
            [&, field](const std::string&) { seen.push_back("focus " + field->game_object().name()); }));
        focus.push_back(field->deselect_event.connect(
            [&, field](const std::string&) { seen.push_back("blur " + field->game_object().name()); }));
    }
    ASSERT_TRUE(pointer_.click("first"));
    EXPECT_EQ(events_.current_selected_game_object(), &first.game_object());
    second.activate_input_field();
    EXPECT_EQ(events_.current_selected_game_object(), &second.game_object());
    events_.set_selected_game_object(&second.game_object());  // already selected: nothing
    ASSERT_TRUE(pointer_.click("background"));                // a press on no control ends the editing
    // The field losing the focus reports before the one gaining it, and selecting the second field
    // again adds no further "focus".
    EXPECT_EQ(seen, (std::vector<std::string>{"focus first", "blur first", "focus second", "blur second"}));
    EXPECT_EQ(events_.current_selected_game_object(), nullptr);
    EXPECT_FALSE(first.is_focused());
    EXPECT_FALSE(second.is_focused());
}

// Typing on the in-scene keyboard presses buttons: the field being typed into keeps its focus.
TEST_F(WidgetsTest, PressingAButtonLeavesTheFocusedFieldFocused) {
    auto& field = control<ui::TextInputField>("field", {0, 0});
    control<ui::PressableButton>("key", {0.5f, 0});
    ASSERT_TRUE(pointer_.click("field"));
    ASSERT_TRUE(pointer_.click("key"));
    EXPECT_TRUE(field.is_focused());
    // A press on a button differs from one on the bare background, which clears the selection.
    EXPECT_EQ(events_.current_selected_game_object(), &field.game_object());
}

TEST_F(WidgetsTest, InputFieldSelectionAndFocusEvents) {
    auto& field = control<ui::TextInputField>("label", {0, 0});
    field.set_text_without_notify("hello");
    std::vector<std::string> seen;
    const auto field_text_selection = field.text_selection.connect([&](const std::string&, int a, int b) {
        seen.push_back("sel " + std::to_string(a) + "-" + std::to_string(b));
    });
    const auto field_end_text_selection =
        field.end_text_selection.connect([&](const std::string&, int, int) { seen.push_back("sel end"); });
    const auto field_select_event =
        field.select_event.connect([&](const std::string&) { seen.push_back("focus"); });
    const auto field_deselect_event =
        field.deselect_event.connect([&](const std::string&) { seen.push_back("blur"); });
    const auto field_end_edit_event =
        field.end_edit_event.connect([&](const std::string& t) { seen.push_back("end " + t); });

    field.activate_input_field();
    // The range is reported in ascending order, 1-4, although the anchor is the larger index. The
    // move to the end then drops the selection, which sends "sel end".
    field.select(4, 1);
    field.move_text_end(false);
    // Deactivation first reports the final text, then the loss of focus, and also clears the event
    // system's selection.
    field.deactivate_input_field();
    EXPECT_EQ(seen, (std::vector<std::string>{"focus", "sel 1-4", "sel end", "end hello", "blur"}));
    EXPECT_FALSE(field.is_focused());
    EXPECT_EQ(events_.current_selected_game_object(), nullptr);
}

TEST_F(WidgetsTest, LabelAndEventSystemSelection) {
    auto& label = create("caption").add_component<ui::TextLabel>("a");
    int changes = 0;
    const auto label_text_changed = label.text_changed.connect([&](const std::string&) { ++changes; });
    // The label was created with "a", so setting it again is no change; only "b" counts.
    label.set_text("a");
    label.set_text("b");
    EXPECT_EQ(changes, 1);

    ASSERT_EQ(ui::EventSystem::current(), &events_);
    // The event system added last becomes the current one, and the fixture's own takes over again
    // once this one is destroyed.
    auto& system_object = create("EventSystem 2");
    auto& events = system_object.add_component<ui::EventSystem>();
    auto& selected = create("button");
    ASSERT_EQ(ui::EventSystem::current(), &events);
    events.set_selected_game_object(&selected);
    EXPECT_EQ(events.current_selected_game_object(), &selected);
    // Destroying the selected object must clear the selection, or the event system would hand out
    // a pointer to a dead object.
    player().destroy_immediate(selected);
    EXPECT_EQ(events.current_selected_game_object(), nullptr);
    player().destroy_immediate(system_object);
    EXPECT_EQ(ui::EventSystem::current(), &events_);  // the older one is still there
    // Comes last because it removes the fixture's own event system, after which none is current.
    player().destroy_immediate(events_.game_object());
    EXPECT_EQ(ui::EventSystem::current(), nullptr);
}

}  // namespace

namespace {

TEST_F(WidgetsTest, InputFieldBackspaceRemovesAWholeMultiByteCharacter) {
    auto& field = create("label").add_component<ui::TextInputField>();
    field.set_text("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");  // a, e acute, euro sign, an emoji
    field.move_text_end(false);
    std::vector<std::string> left;
    // The text has four characters of 1, 2, 3 and 4 bytes. Five presses remove them from the end,
    // one character each, and the fifth finds the text empty and changes nothing.
    for (int i = 0; i < 5; ++i) {
        field.send_backspace();
        left.push_back(field.text());
    }
    EXPECT_EQ(left, (std::vector<std::string>{"a\xC3\xA9\xE2\x82\xAC", "a\xC3\xA9", "a", "", ""}));
}

TEST_F(WidgetsTest, InputFieldFocusFlagsSelectAllAndResetOnDeactivation) {
    auto& field = create("label").add_component<ui::TextInputField>();
    field.set_text_without_notify("hello");
    // Read on activation, so it is set beforehand; the whole of "hello" is then selected, from 0
    // to 5.
    field.on_focus_select_all = true;
    field.activate_input_field();
    EXPECT_EQ(field.selection_anchor(), 0);
    EXPECT_EQ(field.selection_focus(), 5);

    // With this flag, deactivation drops the selection and puts the caret back at 0.
    field.reset_on_deactivation = true;
    field.deactivate_input_field();
    EXPECT_FALSE(field.has_selection());
    EXPECT_EQ(field.caret_position(), 0);
}

}  // namespace
