// A text input field: its text, caret and selection, edit events, key events and keyboard flags. Caret and
// selection count Unicode code points of the UTF-8 text. The field has the keyboard focus while the
// event system has it selected; a pointer press on it selects it.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/event.h"
#include "platform/ui/interactable.h"

namespace ui {

enum class KeyCode { None, Backspace, Return, Tab, Escape };

// A key as the field receives it: a key code, or a typed code point (key code None).
struct KeyEvent {
    KeyCode key_code = KeyCode::None;
    char32_t character = U'\0';
};

enum class LineType { SingleLine, MultiLineNewline };

class TextInputField : public Interactable {
  public:
    // Scene values.
    bool should_hide_soft_keyboard = false;  // the headset's own keyboard stays hidden on focus
    bool should_hide_mobile_input = false;   // nor does the system's input overlay show
    bool on_focus_select_all = false;        // gaining the focus selects the whole text
    bool reset_on_deactivation = false;      // losing the focus drops the selection and the caret
    bool read_only = false;
    LineType line_type = LineType::SingleLine;
    std::string placeholder;  // shown in place of an empty text
    bool is_multi_line() const { return line_type != LineType::SingleLine; }

    const std::string& text() const { return text_; }
    // What the field shows: its text, or the placeholder while the text is empty.
    const std::string& shown_text() const { return text_.empty() ? placeholder : text_; }
    // Replaces the text; value_changed fires when it changes. The caret is kept inside the text.
    void set_text(std::string text);
    // Replaces the text without any event.
    void set_text_without_notify(std::string text);

    // Caret and selection, as code-point positions (selection from anchor to focus; equal: none).
    int caret_position() const { return caret_; }
    void set_caret_position(int position);
    int selection_anchor() const { return anchor_; }
    int selection_focus() const { return caret_; }
    bool has_selection() const { return anchor_ != caret_; }
    void select(int anchor, int focus);  // text_selection fires for a non-empty selection
    // Puts the caret at the end of the text; with `shift` the selection grows to there, else none.
    void move_text_end(bool shift);

    // Focus: select fires when the field gains it, deselect and end_edit when it loses it. Both go through
    // the event system's selection; without an event system the field cannot take the focus.
    bool is_focused() const { return focused_; }
    void activate_input_field();
    void deactivate_input_field();

    // A key the field handles as if typed: a character is inserted at the caret (replacing the
    // selection); Backspace removes the selection or the character before the caret; Return ends the
    // edit. Nothing while read-only or not active.
    void process_event(const KeyEvent& key);
    // Types every code point of the UTF-8 `text` through process_event.
    void type(const std::string& text);
    // Synthesises a Backspace key event.
    void send_backspace() { process_event(KeyEvent{KeyCode::Backspace, U'\0'}); }
    // Ends the edit: end_edit fires with the text, the field stays focused.
    void end_edit();

    engine::Event<const std::string&> value_changed;
    engine::Event<const std::string&> end_edit_event;
    engine::Event<const std::string&> select_event;
    engine::Event<const std::string&> deselect_event;
    engine::Event<const std::string&, int, int> text_selection;  // text, start, end
    engine::Event<const std::string&, int, int> end_text_selection;

  protected:
    bool takes_selection() const override { return true; }
    void on_selected() override;
    void on_deselected() override;

  private:
    void clamp();
    void replace_selection(std::string_view with);
    void insert(std::string_view code_point);

    std::string text_;
    int caret_ = 0;
    int anchor_ = 0;
    bool focused_ = false;
};

}  // namespace ui
