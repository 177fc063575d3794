// A text element: its text, colour and font style.
#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace ui {

enum class FontStyle {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4,
    Strikethrough = 8,
    LowerCase = 16,
    UpperCase = 32
};

class TextLabel : public engine::Behaviour {
  public:
    TextLabel() = default;
    explicit TextLabel(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    // Raises text_changed only when the text really changes.
    void set_text(std::string text);

    engine::Color color = engine::Color::white();
    FontStyle font_style = FontStyle::Normal;

    engine::Event<const std::string&> text_changed;

  private:
    std::string text_;
};

}  // namespace ui
