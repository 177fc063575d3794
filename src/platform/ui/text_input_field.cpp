#include "platform/ui/text_input_field.h"

#include <algorithm>

namespace ui {

void TextInputField::clamp() {
    const int size = static_cast<int>(text_.size());
    caret_ = std::clamp(caret_, 0, size);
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
        text_selection.invoke(text_, std::min(anchor_, caret_), std::max(anchor_, caret_));
    } else if (had) {
        end_text_selection.invoke(text_, caret_, caret_);
    }
}

void TextInputField::move_text_end(bool shift) {
    const int end = static_cast<int>(text_.size());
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
    if (focused_ || !is_active_and_enabled()) {
        return;
    }
    focused_ = true;
    select_event.invoke(text_);
    if (on_focus_select_all) {
        select(0, static_cast<int>(text_.size()));
    }
}

void TextInputField::deactivate_input_field() {
    if (!focused_) {
        return;
    }
    focused_ = false;
    if (reset_on_deactivation) {
        caret_ = 0;
        anchor_ = 0;
    }
    end_edit_event.invoke(text_);
    deselect_event.invoke(text_);
}

void TextInputField::end_edit() {
    end_edit_event.invoke(text_);
}

void TextInputField::replace_selection(const std::string& with) {
    const int from = std::min(anchor_, caret_);
    const int to = std::max(anchor_, caret_);
    std::string next = text_;
    next.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), with);
    const int caret = from + static_cast<int>(with.size());
    set_text(std::move(next));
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
                // Step back over continuation bytes, so a multi-byte character goes whole.
                int start = caret_ - 1;
                while (start > 0 &&
                       (static_cast<unsigned char>(text_[static_cast<std::size_t>(start)]) & 0xC0) == 0x80) {
                    --start;
                }
                anchor_ = start;
                replace_selection({});
            }
            return;
        case KeyCode::Return:
            end_edit();
            return;
        case KeyCode::None:
            if (key.character != '\0') {
                replace_selection(std::string(1, key.character));
            }
            return;
        case KeyCode::Tab:
        case KeyCode::Escape:
            return;
    }
}

void TextInputField::type(const std::string& text) {
    for (char c : text) {
        process_event(KeyEvent{KeyCode::None, c});
    }
}

}  // namespace ui
