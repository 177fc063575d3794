#include "platform/ui/dialog.h"

#include "platform/engine/game_object.h"
#include "platform/engine/player.h"
#include "platform/ui/rect_transform.h"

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
    return buttons_[index(type)].label;
}

void Dialog::ensure_buttons() {
    for (const DialogButtonType type :
         {DialogButtonType::Positive, DialogButtonType::Negative, DialogButtonType::Neutral}) {
        auto& slot = button_objects_[index(type)];
        if (slot) {
            continue;
        }
        engine::GameObject* object = game_object().find_child(to_string(type));
        if (object == nullptr) {
            // A plain dialog's buttons sit side by side below its centre.
            object = &game_object().player().create_object(to_string(type), &game_object());
            auto& rect = object->add_component<RectTransform>();
            rect.set_size({0.1f, 0.04f});
            rect.set_anchored_position({-0.12f + 0.12f * static_cast<float>(index(type)), -0.1f});
        }
        PressableButton* pressable = object->get_component<PressableButton>();
        if (pressable == nullptr) {
            pressable = &object->add_component<PressableButton>();
        }
        slot = pressable;
        own(pressable->clicked.connect([this, type] { press(type); }));
    }
}

void Dialog::show_set_buttons() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (PressableButton* pressable = button_objects_[i].get()) {
            pressable->game_object().set_active(buttons_[i].label.has_value());
        }
    }
}

Dialog& Dialog::show() {
    ensure_buttons();
    show_set_buttons();
    shown_ = true;
    game_object().set_active(true);
    shown.invoke(*this);
    return *this;
}

void Dialog::dismiss() {
    finish(std::nullopt);
}

bool Dialog::press(DialogButtonType type) {
    const Button button = buttons_[index(type)];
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
