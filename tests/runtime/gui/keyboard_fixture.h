// A scene with a main camera, an event system and the keyboard as the menu places it, plus text fields
// bound to it. Keys are pressed through press() alone.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/animator.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_input_field.h"
#include "runtime/gui/input_field_script.h"
#include "runtime/gui/keyboard_layout.h"
#include "runtime/gui/keyboard_manager.h"
#include "runtime/gui/tevrin_virtual_keyboard.h"
#include "support/aimed_pointer.h"
#include "support/player_fixture.h"

namespace tevrin::gui_test {

struct FieldOptions {
    bool multi_line = false;
    bool hide_invalid_file_name_chars = false;
    engine::Vector2 size{160.0f, 30.0f};
};

class KeyboardFixture : public test_support::PlayerFixture {
  protected:
    KeyboardFixture() {
        head_ = &create("Main Camera");
        head_->set_tag(engine::Camera::kMainCameraTag);
        head_->add_component<engine::Camera>();
        events_ = &create("EventSystem").add_component<ui::EventSystem>();
        finger_ = &create("Finger").add_component<test_support::AimedPointer>();
        keyboard_object_ = &engine::instantiate(KeyboardTemplate());
        manager_ = keyboard_object_->get_component<KeyboardManager>();
        holder_ = keyboard_object_->get_component<TevrinVirtualKeyboard>();
        step();
    }

    InputFieldScript& add_field(const std::string& name, FieldOptions options = {}) {
        auto& object = create(name, nullptr, false);
        // Behind the keyboard, so a press on a key never meets the field's rectangle first.
        object.transform().set_position({0.0f, 0.0f, 5.0f});
        auto& field = object.add_component<ui::TextInputField>();
        field.line_type = options.multi_line ? ui::LineType::MultiLineNewline : ui::LineType::SingleLine;
        object.add_component<ui::RectTransform>().set_size(options.size);
        auto& script = object.add_component<InputFieldScript>();
        script._isHideInvalidCharactersInFileNames = options.hide_invalid_file_name_chars;
        object.set_active(true);
        step();
        return script;
    }

    // The user focuses the field; the keyboard binds it at the end of the frame.
    void select(InputFieldScript& field) {
        field.GetInputField()->activate_input_field();
        events_->set_selected_game_object(&field.game_object());
        field.OnSelected();
        step();
    }

    KeyButtonScript& key(const std::string& value) {
        for (const auto& k : manager_->_keyButtonsList) {
            if (k && k->keyValue == value) {
                return *k;
            }
        }
        ADD_FAILURE() << "no key " << value;
        return *manager_->_keyButtonsList.front();
    }

    // The one way tests press a key: a pointer press on the key's face, through the event system.
    void press(const std::string& value) { finger_->click_box(*events_, key(value).game_object()); }
    void press_all(std::initializer_list<const char*> values) {
        for (const char* v : values) {
            press(v);
        }
    }

    bool keys_shifted() {
        return manager_->isShifted && key("a").IsShifted() &&
               key("a").targetTextKey->font_style == ui::FontStyle::UpperCase;
    }
    const std::string& label(const std::string& value) { return key(value).targetTextKey->text(); }
    ui::Animator& panel_animator() { return *manager_->Panel()->get_component<ui::Animator>(); }
    ui::GraphicRaycaster& raycaster() { return *manager_->Panel()->get_component<ui::GraphicRaycaster>(); }
    bool keyboard_shown() const {
        return keyboard_object_->active_in_hierarchy() && manager_->Panel()->active_self();
    }

    engine::GameObject* head_ = nullptr;
    ui::EventSystem* events_ = nullptr;
    test_support::AimedPointer* finger_ = nullptr;
    engine::GameObject* keyboard_object_ = nullptr;
    KeyboardManager* manager_ = nullptr;
    TevrinVirtualKeyboard* holder_ = nullptr;
};

}  // namespace tevrin::gui_test
