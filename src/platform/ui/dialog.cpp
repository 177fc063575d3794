#include "platform/ui/dialog.h"

#include "platform/engine/game_object.h"

namespace ui {

const char* to_string(DialogButtonType type) {
    switch (type) {
        case DialogButtonType::Positive:
            return "Positive";
        case DialogButtonType::Negative:
            return "Negative";
        case DialogButtonType::Neutral:
            return "Neutral";
    }
    return "?";
}

Dialog& Dialog::set_header(std::string text) {
    header_ = std::move(text);
    return *this;
}
Dialog& Dialog::set_body(std::string text) {
    body_ = std::move(text);
    return *this;
}
Dialog& Dialog::set_positive(std::string label, ButtonAction action) {
    buttons_[0] = {std::move(label), std::move(action)};
    return *this;
}
Dialog& Dialog::set_negative(std::string label, ButtonAction action) {
    buttons_[1] = {std::move(label), std::move(action)};
    return *this;
}
Dialog& Dialog::set_neutral(std::string label, ButtonAction action) {
    buttons_[2] = {std::move(label), std::move(action)};
    return *this;
}

std::optional<std::string> Dialog::button_label(DialogButtonType type) const {
    return buttons_[static_cast<std::size_t>(type)].label;
}

Dialog& Dialog::show() {
    shown_ = true;
    game_object().set_active(true);
    shown.invoke(*this);
    return *this;
}

void Dialog::dismiss() {
    finish(std::nullopt);
}

bool Dialog::press(DialogButtonType type) {
    const Button button = buttons_[static_cast<std::size_t>(type)];
    if (!shown_ || !button.label) {
        return false;
    }
    const unsigned generation = generation_;
    if (button.action) {
        button.action(DialogButtonEventArgs{type, *button.label, this});
    }
    // The action may have dismissed this dialog, or had it handed out again, already.
    if (shown_ && generation == generation_) {
        finish(type);
    }
    return true;
}

void Dialog::finish(std::optional<DialogButtonType> button) {
    if (!shown_) {
        return;
    }
    shown_ = false;
    game_object().set_active(false);
    OnDismissed.invoke(DialogDismissedEventArgs{this, button});
}

void Dialog::reset() {
    header_.clear();
    body_.clear();
    buttons_ = {};
    OnDismissed.clear();
    shown.clear();
    shown_ = false;
    ++generation_;
}

}  // namespace ui
