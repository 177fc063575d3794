/*
 * Bookmark rows are built in code: a normal group with two texts and three buttons, and an editing
 * group with two input fields and two buttons. The buttons are created with the row's dispatcher
 * and an ActionType, and the editor component receives pointers to the buttons, fields and groups.
 * BookmarkItemParts::Of later finds the parts of a finished row by the names they were built with.
 */
#include "frontend/history/bookmark_item_template.h"

#include "frontend/history/data_source_history.h"
#include "frontend/history/list_item_controls.h"

namespace tevrin {

namespace {

using namespace list_item;

// Names the button in BuildItem and finds it in Of, so both follow a change of the text.
constexpr const char* kEditButton = "EditButton";

engine::GameObject& BuildItem(engine::GameObject* parent, const engine::Ref<ui::ScrollView>& scrollRect) {
    auto& item = Root(kBookmarkItemName, parent);
    auto& dispatcher = Dispatcher(item, scrollRect);
    auto& editor = item.add_component<DataConsumerBookmarkedElement>();
    editor.dataSourceTypes = {DataSourceHistory::kDataSourceType};
    FieldTexts(item);

    auto& normal = Group(item, kNormalFields, true);
    Text(normal, kLabelText, kUpperLine, kLabelTemplate);
    Text(normal, kAddressText, kLowerLine, kAddressTemplate);
    editor.ConnectButton =
        &CommandButton(normal, kConnectButton, ButtonSlot(0), dispatcher, ActionType::ConnectToServer);
    editor.EditButton =
        &CommandButton(normal, kEditButton, ButtonSlot(1), dispatcher, ActionType::EditBookmark);
    // Sends UpdateBookmarkedStatus, not DeleteServer: the entry loses its bookmark, while its
    // history tracking stays as it was.
    editor.DeleteButton =
        &CommandButton(normal, kDeleteButton, ButtonSlot(2), dispatcher, ActionType::UpdateBookmarkedStatus);
    editor.NormalFields = &normal;

    auto& editing = Group(item, kEditingFields, false);
    editor.LabelInputField = &Field(editing, kLabelInputField, kUpperLine);
    editor.AddressInputField = &Field(editing, kAddressInputField, kLowerLine);
    // Confirm and cancel take slots 1 and 2, the places of edit and delete in the normal group;
    // slot 0 has no button while editing.
    editor.ConfirmButton =
        &CommandButton(editing, kConfirmButton, ButtonSlot(1), dispatcher, ActionType::ApplyChanges);
    editor.CancelButton =
        &CommandButton(editing, kCancelButton, ButtonSlot(2), dispatcher, ActionType::RevertChanges);
    editor.EditingFields = &editing;
    return item;
}

}  // namespace

BookmarkItemParts BookmarkItemParts::Of(engine::GameObject& item) {
    BookmarkItemParts parts;
    parts.dispatcher = item.get_component<DataConsumerHistoryCommandDispatcher>();
    parts.editor = item.get_component<DataConsumerBookmarkedElement>();
    parts.normalFields = GroupOf(item, kNormalFields);
    parts.editingFields = GroupOf(item, kEditingFields);
    parts.labelText = PartOf<ui::TextLabel>(item, kLabelText);
    parts.addressText = PartOf<ui::TextLabel>(item, kAddressText);
    parts.connectButton = PartOf<ui::PressableButton>(item, kConnectButton);
    parts.editButton = PartOf<ui::PressableButton>(item, kEditButton);
    parts.deleteButton = PartOf<ui::PressableButton>(item, kDeleteButton);
    parts.labelInputField = PartOf<ui::TextInputField>(item, kLabelInputField);
    parts.addressInputField = PartOf<ui::TextInputField>(item, kAddressInputField);
    parts.confirmButton = PartOf<ui::PressableButton>(item, kConfirmButton);
    parts.cancelButton = PartOf<ui::PressableButton>(item, kCancelButton);
    return parts;
}

engine::Template BookmarkItemTemplate(engine::Ref<ui::ScrollView> scrollRect) {
    // The factory runs after this function has returned, so it captures scrollRect by copy; a
    // reference to the parameter would dangle.
    return engine::Template(kBookmarkItemName,
                            [scrollRect](engine::GameObject* parent) -> engine::GameObject& {
                                return BuildItem(parent, scrollRect);
                            });
}

}  // namespace tevrin
