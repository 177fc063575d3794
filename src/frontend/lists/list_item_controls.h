// The controls the history and bookmark list item templates are built from, and the names both give
// their parts: the scene's description of one list item, shared by the two.
#pragma once

#include <string>

#include "frontend/lists/data_consumer_history_command_dispatcher.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/text_input_field.h"
#include "platform/ui/text_label.h"

namespace tevrin::list_item {

// Object names of an item's parts.
inline constexpr const char* kNormalFields = "NormalFields";
inline constexpr const char* kEditingFields = "EditingFields";
inline constexpr const char* kLabelText = "LabelText";
inline constexpr const char* kAddressText = "AddressText";
inline constexpr const char* kConnectButton = "ConnectButton";
inline constexpr const char* kDeleteButton = "DeleteButton";
inline constexpr const char* kLabelInputField = "LabelInputField";
inline constexpr const char* kAddressInputField = "AddressInputField";
inline constexpr const char* kConfirmButton = "ConfirmButton";
inline constexpr const char* kCancelButton = "CancelButton";

// The fields' templates, filled from the entry the item shows.
inline constexpr const char* kLabelTemplate = "{{ Label }}";
inline constexpr const char* kAddressTemplate = "{{ Address }}:{{ Port }}";

// An item's rectangle: the list's layout stacks items of this size.
inline constexpr engine::Vector2 kItemSize{0.4f, 0.06f};

// The item's root, inactive until cloned, with its rectangle.
engine::GameObject& Root(const std::string& name, engine::GameObject* parent);
// A group of fields, shown or hidden as a whole.
engine::GameObject& Group(engine::GameObject& item, const std::string& name, bool shown);
// A text element at `centre` that pointers pass through.
ui::TextLabel& Text(engine::GameObject& group, const std::string& name, engine::Vector2 centre,
                    const std::string& text);
ui::TextInputField& Field(engine::GameObject& group, const std::string& name, engine::Vector2 centre);
// A button whose click sends the ActionType through the item's dispatcher.
ui::PressableButton& CommandButton(engine::GameObject& group, const std::string& name, engine::Vector2 centre,
                                   DataConsumerHistoryCommandDispatcher& dispatcher, ActionType command);
// The dispatcher on the item's root: it listens to the entry's ID.
DataConsumerHistoryCommandDispatcher& Dispatcher(engine::GameObject& item,
                                                 const engine::Ref<ui::ScrollView>& scrollRect);
// The text consumer on the item's root that fills every field under it, hidden ones included.
void FieldTexts(engine::GameObject& item);

// The positions of the controls in an item's rectangle: fields on the left, buttons on the right.
inline constexpr engine::Vector2 kUpperLine{-0.1f, 0.015f};
inline constexpr engine::Vector2 kLowerLine{-0.1f, -0.015f};
inline constexpr engine::Vector2 ButtonSlot(int slot) {
    return {0.06f + 0.05f * static_cast<float>(slot), 0.0f};
}

}  // namespace tevrin::list_item
