// The bookmark list item as the menu scene instantiates it. Its root object (named by its index once the
// bookmarks list places it) carries the command dispatcher, the bookmark editor and the text consumer
// that fills the fields. Parts, by object name, with the ActionType each button sends:
//   "NormalFields"   "LabelText" {{ Label }}, "AddressText" {{ Address }}:{{ Port }},
//                    "ConnectButton" (ConnectToServer), "EditButton" (EditBookmark),
//                    "DeleteButton" (UpdateBookmarkedStatus: unbookmarks the entry)
//   "EditingFields"  (hidden; shown while the entry has no address or label) "LabelInputField",
//                    "AddressInputField", "ConfirmButton" (ApplyChanges), "CancelButton" (RevertChanges)
#pragma once

#include "frontend/lists/data_consumer_bookmarked_element.h"
#include "frontend/lists/data_consumer_history_command_dispatcher.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_input_field.h"
#include "platform/ui/text_label.h"

namespace tevrin {

inline constexpr const char* kBookmarkItemName = "BookmarkItem";

// The item's parts, looked up on a clone by their names.
struct BookmarkItemParts {
    engine::Ref<DataConsumerHistoryCommandDispatcher> dispatcher;
    engine::Ref<DataConsumerBookmarkedElement> editor;
    engine::Ref<engine::GameObject> normalFields;
    engine::Ref<engine::GameObject> editingFields;
    engine::Ref<ui::TextLabel> labelText;
    engine::Ref<ui::TextLabel> addressText;
    engine::Ref<ui::PressableButton> connectButton;
    engine::Ref<ui::PressableButton> editButton;
    engine::Ref<ui::PressableButton> deleteButton;
    engine::Ref<ui::TextInputField> labelInputField;
    engine::Ref<ui::TextInputField> addressInputField;
    engine::Ref<ui::PressableButton> confirmButton;
    engine::Ref<ui::PressableButton> cancelButton;

    static BookmarkItemParts Of(engine::GameObject& item);
};

// `scrollRect` is the bookmarks list's scroll view, which the item's dispatcher hands the history
// controller when it attaches (the controller scrolls it after adding a bookmark).
engine::Template BookmarkItemTemplate(engine::Ref<ui::ScrollView> scrollRect = {});

}  // namespace tevrin
