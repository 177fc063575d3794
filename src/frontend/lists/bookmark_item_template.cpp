#include "frontend/lists/bookmark_item_template.h"

#include "frontend/history/data_source_history.h"
#include "frontend/lists/list_item_controls.h"

namespace tevrin {

namespace {

using namespace list_item;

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
    editor.DeleteButton =
        &CommandButton(normal, kDeleteButton, ButtonSlot(2), dispatcher, ActionType::UpdateBookmarkedStatus);
    editor.NormalFields = &normal;

    auto& editing = Group(item, kEditingFields, false);
    editor.LabelInputField = &Field(editing, kLabelInputField, kUpperLine);
    editor.AddressInputField = &Field(editing, kAddressInputField, kLowerLine);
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
    parts.normalFields = item.find_child(kNormalFields);
    parts.editingFields = item.find_child(kEditingFields);
    parts.labelText = item.find_component_in_children<ui::TextLabel>(kLabelText, true);
    parts.addressText = item.find_component_in_children<ui::TextLabel>(kAddressText, true);
    parts.connectButton = item.find_component_in_children<ui::PressableButton>(kConnectButton, true);
    parts.editButton = item.find_component_in_children<ui::PressableButton>(kEditButton, true);
    parts.deleteButton = item.find_component_in_children<ui::PressableButton>(kDeleteButton, true);
    parts.labelInputField = item.find_component_in_children<ui::TextInputField>(kLabelInputField, true);
    parts.addressInputField = item.find_component_in_children<ui::TextInputField>(kAddressInputField, true);
    parts.confirmButton = item.find_component_in_children<ui::PressableButton>(kConfirmButton, true);
    parts.cancelButton = item.find_component_in_children<ui::PressableButton>(kCancelButton, true);
    return parts;
}

engine::Template BookmarkItemTemplate(engine::Ref<ui::ScrollView> scrollRect) {
    return engine::Template(kBookmarkItemName,
                            [scrollRect](engine::GameObject* parent) -> engine::GameObject& {
                                return BuildItem(parent, scrollRect);
                            });
}

}  // namespace tevrin
