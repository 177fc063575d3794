/*
 * Builds the whole virtual keyboard in code: a root with the manager, a panel with preview label
 * and rows of keys, a click sound and the holder through which input fields find the manager.
 * KeyboardRows is the single source for keys and their order; row heights, key positions and panel
 * height are computed from it. BuildKeyboard passes each definition to BuildKey and collects the
 * resulting scripts in the manager's list. The keys are only described here: a press has no effect
 * until InitKey binds them to the manager.
 */
#include "runtime/gui/keyboard_layout.h"

#include <cstddef>

#include "platform/engine/physics.h"
#include "platform/engine/player.h"
#include "platform/ui/animator.h"
#include "platform/ui/audio_source.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/text_label.h"
#include "runtime/gui/deactivate_animation.h"
#include "runtime/gui/key_button_script.h"
#include "runtime/gui/keyboard_manager.h"
#include "runtime/gui/tevrin_virtual_keyboard.h"

namespace tevrin {
namespace {

constexpr float kKeySize = 0.025f;   // metres at scale 1; the panel placement scales the keyboard
// Also the unit of the layout: a key takes its KeyWidth times this pitch within its row, and rows
// are one pitch apart.
constexpr float kKeyPitch = 0.028f;  // centre to centre
constexpr float kKeyDepth = 0.008f;
// Strip above the rows for the preview label; the panel is made taller and the rows are moved down
// to leave room for it.
constexpr float kPreviewHeight = 0.03f;

// Without a second argument the additional value is empty, so the key looks and types the same on
// both pages.
KeyDefinition Char(std::string value, std::string additional = {}) {
    return {KeyType::Character, std::move(value), std::move(additional)};
}

// Command keys are wider; how many key widths each takes.
float KeyWidth(KeyType type) {
    switch (type) {
        case KeyType::Space:
            return 5.0f;
        case KeyType::Enter:
        case KeyType::Backspace:
        case KeyType::Shift:
        case KeyType::AdditionalSymbols:
            return 2.0f;
        default:
            return 1.0f;
    }
}

std::string KeyObjectName(const KeyDefinition& key) {
    return "Key " + key.value;
}

// Here x is the centre of the key within its row, not its left edge. The row already carries the
// vertical position and the offset from the panel, so the key adds neither.
KeyButtonScript& BuildKey(engine::Player& player, engine::GameObject& row, const KeyDefinition& key,
                          float x) {
    auto& object = player.create_object(KeyObjectName(key), &row);
    const float width = KeyWidth(key.type);
    object.transform().set_local_position({x, 0.0f, 0.0f});
    // The scale gives a key of width 1 a size of 0.028, width 2 a size of 0.053 and the space key,
    // width 5, a size of 0.128.
    object.transform().set_local_scale({kKeySize * width + kKeyPitch - kKeySize, kKeySize, kKeyDepth});
    object.add_component<ui::PressableButton>();
    object.add_component<engine::BoxCollider>();
    auto& label_object = player.create_object("Label", &object);
    auto& label = label_object.add_component<ui::TextLabel>();
    auto& script = object.add_component<KeyButtonScript>();
    script.keyType = key.type;
    script.keyValue = key.value;
    script.keyAdditionalValue = key.additionalValue;
    script.targetTextKey = &label;
    return script;
}

}  // namespace

const std::vector<std::vector<KeyDefinition>>& KeyboardRows() {
    // Built on the first call and shared afterwards, so callers may keep the reference. The outer
    // order runs from top to bottom and the inner order from left to right.
    static const std::vector<std::vector<KeyDefinition>> rows = {
        {Char("1"), Char("2"), Char("3"), Char("4"), Char("5"), Char("6"), Char("7"), Char("8"), Char("9"),
         Char("0")},
        {Char("q", "["), Char("w", "]"), Char("e", "{"), Char("r", "}"), Char("t", "#"), Char("y", "%"),
         Char("u", "^"), Char("i", "*"), Char("o", "+"), Char("p", "=")},
        {Char("a", "-"), Char("s", "_"), Char("d", ":"), Char("f", ";"), Char("g", "("), Char("h", ")"),
         Char("j", "$"), Char("k", "&"), Char("l", "@")},
        {{KeyType::Shift, "Shift", {}},
         Char("z", "\\"),
         Char("x", "|"),
         Char("c", "~"),
         Char("v", "<"),
         Char("b", ">"),
         Char("n", "\""),
         Char("m", "\xE2\x82\xAC"),
         {KeyType::Backspace, "Backspace", {}}},
        {{KeyType::AdditionalSymbols, "#+=", "abc"},
         Char("/"),
         Char(",", "?"),
         {KeyType::Space, "Space", {}},
         Char(".", "!"),
         Char("'"),
         {KeyType::Enter, "Enter", {}}},
    };
    return rows;
}

engine::GameObject& BuildKeyboard(engine::GameObject* parent) {
    engine::Player& player = engine::Player::current();
    auto& root = player.create_object(kKeyboardObjectName, parent, false);
    auto& manager = root.add_component<KeyboardManager>();
    // The keys start unshifted, so the first binding of an empty field shifts them together.
    manager.isShifted = false;

    auto& panel = player.create_object(kKeyboardPanelName, &root);
    panel.add_component<ui::GraphicRaycaster>();
    auto& panel_collider = panel.add_component<engine::BoxCollider>();
    const auto& rows = KeyboardRows();
    // Five rows give a height of 5 * 0.028 + 0.03 = 0.17. The width is fixed at twelve pitches and
    // does not follow the rows.
    panel_collider.size = {12.0f * kKeyPitch, static_cast<float>(rows.size()) * kKeyPitch + kPreviewHeight,
                           kKeyDepth};
    auto& hide = panel.add_component<DeactivateAnimation>();
    auto& animator = panel.add_component<ui::Animator>();
    // The stay state has no end action, whereas the close state hides the panel when it ends.
    animator.add_state(KeyboardManager::kStayTrigger, {kPanelAnimationLength, {}});
    // The callback outlives this function, so it holds a Ref and tests it before use instead of
    // keeping a reference to the component.
    engine::Ref<DeactivateAnimation> hide_ref(&hide);
    animator.add_state(KeyboardManager::kCloseTrigger, {kPanelAnimationLength, [hide_ref] {
                                                            if (hide_ref) {
                                                                hide_ref->Deactivate();
                                                            }
                                                        }});

    auto& preview = player.create_object(kKeyboardPreviewName, &panel);
    // With five rows the centre lies at 0.07, so the strip spans 0.055 to 0.085, which is the
    // upper edge of the panel.
    preview.transform().set_local_position({0.0f, static_cast<float>(rows.size()) * kKeyPitch * 0.5f, 0.0f});
    manager._reflectionText = &preview.add_component<ui::TextLabel>();

    for (std::size_t r = 0; r < rows.size(); ++r) {
        auto& row = player.create_object("Row " + std::to_string(r + 1), &panel);
        // Rows are centred and then lowered by half the preview height. With five rows the first
        // centre is 2 * 0.028 - 0.015 = 0.041, its upper edge meeting the preview at 0.055, and
        // the last is -0.071.
        const float y = (static_cast<float>(rows.size()) * 0.5f - static_cast<float>(r) - 0.5f) * kKeyPitch -
                        kPreviewHeight * 0.5f;
        // Keys stand out of the panel toward the user, so a pointer meets a key before the panel.
        row.transform().set_local_position({0.0f, y, -kKeyDepth});
        float widths = 0.0f;
        for (const auto& key : rows[r]) {
            widths += KeyWidth(key.type);
        }
        // Starts at the left edge that centres the row. Ten keys of width 1 start at -0.14, which
        // puts the first centre at -0.126 and the last at 0.126.
        float x = -widths * kKeyPitch * 0.5f;
        for (const auto& key : rows[r]) {
            const float width = KeyWidth(key.type) * kKeyPitch;
            manager._keyButtonsList.emplace_back(&BuildKey(player, row, key, x + width * 0.5f));
            x += width;
        }
    }

    auto& sound_object = player.create_object(kKeyClickSoundName, &root);
    auto& sound = sound_object.add_component<ui::AudioSource>();
    sound.clip = {"key_click", kKeyClickLength};
    manager.buttonPressedSoundSource = &sound;

    auto& holder = root.add_component<TevrinVirtualKeyboard>();
    // Both names refer to the one manager at first; input fields read CurrentKeyboardManager when
    // they start.
    holder.KeyboardManager = &manager;
    holder.CurrentKeyboardManager = &manager;
    // Nearer than the panel in near mode (0.45 m), so no key is behind it; a dialog comes nearer still.
    holder._offset = 0.35f;
    holder._offsetYaxis = 0.35f;
    return root;
}

engine::Template KeyboardTemplate() {
    // The template keeps the builder rather than a finished keyboard, so each run of it creates a
    // new set of objects under the given parent.
    return engine::Template(kKeyboardObjectName, [](engine::GameObject* parent) -> engine::GameObject& {
        return BuildKeyboard(parent);
    });
}

}  // namespace tevrin
