// The history list item as the menu scene instantiates it. Its root object (named by its index once the
// history list places it) carries the command dispatcher, the bookmark star's consumer with its label
// editor, and the text consumer that fills the fields. Parts, by object name, with the ActionType each
// button sends:
//   "NormalFields"   "LabelText" {{ Label }}, "AddressText" {{ Address }}:{{ Port }},
//                    "ConnectionTimeText" {{ FormattedConnectionClock }} {{ FormattedConnectionCalendar }},
//                    "BookmarkButton" (the star: UpdateBookmarkedStatus) with the captions
//                    "BookmarkedText" and "NotBookmarkedText", "ConnectButton" (ConnectToServer),
//                    "DeleteButton" (DeleteServer)
//   "EditingFields"  (hidden) "LabelInputField", "AddressInputField", "ConfirmButton" (ApplyChanges),
//                    "CancelButton" (RevertChanges)
#pragma once

#include <memory>

#include "frontend/lists/data_consumer_history_bookmarked.h"
#include "frontend/lists/data_consumer_history_command_dispatcher.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/ui/image.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_input_field.h"
#include "platform/ui/text_label.h"

namespace tevrin {

inline constexpr const char* kHistoryItemName = "HistoryItem";

// The star's pictures.
const std::shared_ptr<const ui::Sprite>& BookmarkedStarSprite();
const std::shared_ptr<const ui::Sprite>& NotBookmarkedStarSprite();

// The item's parts, looked up on a clone by their names.
struct HistoryItemParts {
    engine::Ref<DataConsumerHistoryCommandDispatcher> dispatcher;
    engine::Ref<DataConsumerHistoryBookmarked> star;
    engine::Ref<engine::GameObject> normalFields;
    engine::Ref<engine::GameObject> editingFields;
    engine::Ref<ui::TextLabel> labelText;
    engine::Ref<ui::TextLabel> addressText;
    engine::Ref<ui::TextLabel> connectionTimeText;
    engine::Ref<ui::PressableButton> bookmarkButton;
    engine::Ref<ui::Image> bookmarkImage;
    engine::Ref<engine::GameObject> bookmarkedText;
    engine::Ref<engine::GameObject> nonBookmarkedText;
    engine::Ref<ui::PressableButton> connectButton;
    engine::Ref<ui::PressableButton> deleteButton;
    engine::Ref<ui::TextInputField> labelInputField;
    engine::Ref<ui::TextInputField> addressInputField;
    engine::Ref<ui::PressableButton> confirmButton;
    engine::Ref<ui::PressableButton> cancelButton;

    static HistoryItemParts Of(engine::GameObject& item);
};

// `scrollRect` is the scroll view the item's dispatcher hands the history controller when it attaches.
engine::Template HistoryItemTemplate(engine::Ref<ui::ScrollView> scrollRect = {});

}  // namespace tevrin
