/*
 * Keeps the text as UTF-8 bytes but the caret and anchor as code-point positions, converting to
 * bytes only when the text is cut. Typing, Backspace and inserted characters all end in
 * replace_selection, which changes the text through set_text and so raises value_changed. Focus
 * arrives through on_selected and on_deselected, with focused_ making repeated calls harmless.
 */
#include "platform/ui/text_input_field.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/text/utf8.h"
#include "platform/ui/event_system.h"

namespace ui {

void TextInputField::clamp() {
    const int size = text::utf8::length(text_);
    caret_ = std::clamp(caret_, 0, size);
    // Shorter text can close a selection without an event: anchor 3 and caret 5 both become 3 in a
    // text of three code points.
    anchor_ = std::clamp(anchor_, 0, size);
}

void TextInputField::set_text(std::string text) {
    if (text == text_) {
        return;
    }
    set_text_without_notify(std::move(text));
    value_changed.invoke(text_);
}

void TextInputField::set_text_without_notify(std::string text) {
    text_ = std::move(text);
    clamp();
}

void TextInputField::set_caret_position(int position) {
    caret_ = position;
    anchor_ = position;
    clamp();
}

void TextInputField::select(int anchor, int focus) {
    const bool had = has_selection();
    anchor_ = anchor;
    caret_ = focus;
    clamp();
    if (has_selection()) {
        // The range is reported in text order: select(4, 1) leaves the caret at 1 but reports 1 to
        // 4.
        text_selection.invoke(text_, std::min(anchor_, caret_), std::max(anchor_, caret_));
    } else if (had) {
        end_text_selection.invoke(text_, caret_, caret_);
    }
}

void TextInputField::move_text_end(bool shift) {
    const int end = text::utf8::length(text_);
    if (shift) {
        select(anchor_, end);
    } else {
        const bool had = has_selection();
        caret_ = end;
        anchor_ = end;
        if (had) {
            end_text_selection.invoke(text_, caret_, caret_);
        }
    }
}

void TextInputField::activate_input_field() {
    if (EventSystem* events = EventSystem::current(); events != nullptr && is_active_and_enabled()) {
        events->set_selected_game_object(&game_object());
    }
}

void TextInputField::deactivate_input_field() {
    EventSystem* events = EventSystem::current();
    if (events != nullptr && events->current_selected_game_object() == &game_object()) {
        events->set_selected_game_object(nullptr);
    } else {
        // The event system does not hold this field, so the focus is dropped directly;
        // on_deselected returns at once if there is none.
        on_deselected();
    }
}

void TextInputField::on_selected() {
    if (focused_ || !is_active_and_enabled()) {
        return;
    }
    focused_ = true;
    select_event.invoke(text_);
    if (on_focus_select_all) {
        select(0, text::utf8::length(text_));
    }
}

void TextInputField::on_deselected() {
    if (!focused_) {
        return;
    }
    // Cleared before the events, so a listener that deactivates the field again does not end the
    // edit twice.
    focused_ = false;
    if (reset_on_deactivation) {
        caret_ = 0;
        anchor_ = 0;
    }
    // What listens to the end of the edit may change the text (a field showing a stored value does).
    const std::string text = text_;
    end_edit_event.invoke(text);
    deselect_event.invoke(text);
}

void TextInputField::end_edit() {
    end_edit_event.invoke(text_);
}

void TextInputField::replace_selection(std::string_view with) {
    const int from = std::min(anchor_, caret_);
    const int to = std::max(anchor_, caret_);
    const std::size_t from_byte = text::utf8::byte_offset(text_, from);
    const std::size_t to_byte = text::utf8::byte_offset(text_, to);
    std::string next = text_;
    next.replace(from_byte, to_byte - from_byte, with);
    // In "héllo" with anchor 1 and caret 3, "a" replaces bytes 1 to 4, giving "halo" with the
    // caret at 2.
    const int caret = from + text::utf8::length(with);
    set_text(std::move(next));
    // Comes after set_text, whose listeners may have changed the text again; the caret is clamped
    // to whatever they left. It also closes the selection when the text came out the same.
    set_caret_position(caret);
}

void TextInputField::process_event(const KeyEvent& key) {
    if (read_only || !is_active_and_enabled()) {
        return;
    }
    switch (key.key_code) {
        case KeyCode::Backspace:
            if (has_selection()) {
                replace_selection({});
            } else if (caret_ > 0) {
                // Selects the code point before the caret without an event, so that the same
                // replacement removes it.
                anchor_ = caret_ - 1;
                replace_selection({});
            }
            return;
        case KeyCode::Return:
            end_edit();
            return;
        case KeyCode::None:
            if (key.character != U'\0') {
                insert(text::utf8::encode(key.character));
            }
            return;
        case KeyCode::Tab:
        case KeyCode::Escape:
            return;
    }
}

void TextInputField::insert(std::string_view code_point) {
    // A character that encodes to nothing must not get through, since replacing with an empty
    // string would delete the selection.
    if (!code_point.empty()) {
        replace_selection(code_point);
    }
}

void TextInputField::type(const std::string& text) {
    // Each piece is one code point as typed, so text that is not valid UTF-8 goes in unchanged.
    for (std::string_view piece : text::utf8::split(text)) {
        // Checked for each piece, because a listener to the previous change may have made the
        // field read-only or inactive.
        if (read_only || !is_active_and_enabled()) {
            return;
        }
        if (piece != std::string_view("\0", 1)) {
            insert(piece);
        }
    }
}

}  // namespace ui
