/*
 * Stores the text and tells listeners after it has changed.
 */
#include "platform/ui/text_label.h"

namespace ui {

void TextLabel::set_text(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    text_changed.invoke(text_);
}

}  // namespace ui
