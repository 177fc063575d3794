/*
 * Builds the object tree of one history entry and finds its parts again by name. BuildItem first
 * puts the command dispatcher, the star consumer and the text consumer on the root, then fills a
 * shown group with texts and buttons and a hidden group with the inline editor, handing the star
 * consumer the parts it works on as they are created. HistoryItemTemplate wraps that builder for
 * later use, and HistoryItemParts::Of looks up the same names in a finished item. Builder and
 * lookup share only the name constants, so a part renamed in one has to be renamed in the other.
 */
#include "frontend/lists/history_item_template.h"

#include "frontend/data_binding/data_consumer_custom_text.h"
#include "frontend/history/data_source_history.h"
#include "frontend/lists/list_item_controls.h"
#include "platform/engine/player.h"

namespace tevrin {

namespace {

using namespace list_item;

constexpr const char* kConnectionTimeText = "ConnectionTimeText";
constexpr const char* kBookmarkButton = "BookmarkButton";
constexpr const char* kBookmarkedText = "BookmarkedText";
constexpr const char* kNotBookmarkedText = "NotBookmarkedText";
// Both placeholders sit in one text, so clock and calendar date share a single label with a space
// between them.
constexpr const char* kConnectionTimeTemplate =
    "{{ FormattedConnectionClock }} {{ FormattedConnectionCalendar }}";

// A caption of the star, with its own text consumer so that it keeps its text whichever entry shows.
engine::GameObject& Caption(engine::GameObject& star, const std::string& name, const std::string& text) {
    auto& caption = engine::Player::current().create_object(name, &star);
    caption.add_component<ui::TextLabel>(text);
    caption.add_component<DataConsumerCustomText>().data_source_types = {DataSourceHistory::kDataSourceType};
    return caption;
}

// The dispatcher has to exist before the first CommandButton call, because each button connects
// its click to it. The three consumers go on the root rather than into a group, so hiding either
// group leaves them active.
engine::GameObject& BuildItem(engine::GameObject* parent, const engine::Ref<ui::ScrollView>& scrollRect) {
    auto& item = Root(kHistoryItemName, parent);
    auto& dispatcher = Dispatcher(item, scrollRect);
    auto& star = item.add_component<DataConsumerHistoryBookmarked>();
    star.dataSourceTypes = {DataSourceHistory::kDataSourceType};
    FieldTexts(item);

    // The item starts in its display state: this group is shown and the editing group below is
    // created hidden.
    auto& normal = Group(item, kNormalFields, true);
    Text(normal, kLabelText, kUpperLine, kLabelTemplate);
    Text(normal, kAddressText, kLowerLine, kAddressTemplate);
    // The y works out as -0.015 - 0.015 = -0.03, half the distance between the upper and lower
    // lines further down.
    Text(normal, kConnectionTimeText, {kLowerLine.x, kLowerLine.y - 0.015f}, kConnectionTimeTemplate);
    // Slots are 0.05 apart starting at x = 0.06, so star, connect and delete are centred at 0.06,
    // 0.11 and 0.16.
    auto& starButton =
        CommandButton(normal, kBookmarkButton, ButtonSlot(0), dispatcher, ActionType::UpdateBookmarkedStatus);
    // The picture is added to the button's own object, not to a child, which is why
    // HistoryItemParts::Of finds the image under the button's name.
    auto& image = starButton.game_object().add_component<ui::Image>();
    image.set_sprite(NotBookmarkedStarSprite());
    star.bookmarkImage = &image;
    star._bookmarkedImage = BookmarkedStarSprite();
    star._notBookmarkedImage = NotBookmarkedStarSprite();
    // Both captions are children of the star button, so they disappear together with the normal
    // fields while the item is being edited.
    star.bookmarkedText = &Caption(starButton.game_object(), kBookmarkedText, "Bookmarked");
    star.nonBookmarkedText = &Caption(starButton.game_object(), kNotBookmarkedText, "Bookmark");
    CommandButton(normal, kConnectButton, ButtonSlot(1), dispatcher, ActionType::ConnectToServer);
    CommandButton(normal, kDeleteButton, ButtonSlot(2), dispatcher, ActionType::DeleteServer);
    star.NormalFields = &normal;

    auto& editing = Group(item, kEditingFields, false);
    star.LabelInputField = &Field(editing, kLabelInputField, kUpperLine);
    star.AddressInputField = &Field(editing, kAddressInputField, kLowerLine);
    // Confirm and cancel take slots 1 and 2, the places of connect and delete in the normal group.
    // Showing both groups at once would stack these buttons on top of each other.
    star.ConfirmButton =
        &CommandButton(editing, kConfirmButton, ButtonSlot(1), dispatcher, ActionType::ApplyChanges);
    star.CancelButton =
        &CommandButton(editing, kCancelButton, ButtonSlot(2), dispatcher, ActionType::RevertChanges);
    star.EditingFields = &editing;
    return item;
}

}  // namespace

// The sprite is made on the first call and kept in a function-local static, so every call returns
// the same shared pointer and items share one sprite object instead of building their own.
const std::shared_ptr<const ui::Sprite>& BookmarkedStarSprite() {
    static const auto sprite = std::make_shared<const ui::Sprite>(ui::Sprite{"StarFilled", 64, 64});
    return sprite;
}

const std::shared_ptr<const ui::Sprite>& NotBookmarkedStarSprite() {
    static const auto sprite = std::make_shared<const ui::Sprite>(ui::Sprite{"StarOutline", 64, 64});
    return sprite;
}

// Components of the root are fetched directly, the two groups as its children, and everything
// deeper by object name. The editor's parts sit in a group that starts hidden, so their lookups
// have to reach inactive objects too.
HistoryItemParts HistoryItemParts::Of(engine::GameObject& item) {
    HistoryItemParts parts;
    parts.dispatcher = item.get_component<DataConsumerHistoryCommandDispatcher>();
    parts.star = item.get_component<DataConsumerHistoryBookmarked>();
    parts.normalFields = item.find_child(kNormalFields);
    parts.editingFields = item.find_child(kEditingFields);
    parts.labelText = item.find_component_in_children<ui::TextLabel>(kLabelText, true);
    parts.addressText = item.find_component_in_children<ui::TextLabel>(kAddressText, true);
    parts.connectionTimeText = item.find_component_in_children<ui::TextLabel>(kConnectionTimeText, true);
    parts.bookmarkButton = item.find_component_in_children<ui::PressableButton>(kBookmarkButton, true);
    parts.bookmarkImage = item.find_component_in_children<ui::Image>(kBookmarkButton, true);
    // The search yields the label component while the struct keeps its object, so the result is
    // checked before it is dereferenced; a missing caption leaves the reference empty.
    if (auto* caption = item.find_component_in_children<ui::TextLabel>(kBookmarkedText, true)) {
        parts.bookmarkedText = &caption->game_object();
    }
    if (auto* caption = item.find_component_in_children<ui::TextLabel>(kNotBookmarkedText, true)) {
        parts.nonBookmarkedText = &caption->game_object();
    }
    parts.connectButton = item.find_component_in_children<ui::PressableButton>(kConnectButton, true);
    parts.deleteButton = item.find_component_in_children<ui::PressableButton>(kDeleteButton, true);
    parts.labelInputField = item.find_component_in_children<ui::TextInputField>(kLabelInputField, true);
    parts.addressInputField = item.find_component_in_children<ui::TextInputField>(kAddressInputField, true);
    parts.confirmButton = item.find_component_in_children<ui::PressableButton>(kConfirmButton, true);
    parts.cancelButton = item.find_component_in_children<ui::PressableButton>(kCancelButton, true);
    return parts;
}

// The lambda keeps its own copy of the scroll view reference, because it can run after this
// function has returned. With the default argument an empty reference is passed on to the
// dispatcher.
engine::Template HistoryItemTemplate(engine::Ref<ui::ScrollView> scrollRect) {
    return engine::Template(kHistoryItemName,
                            [scrollRect](engine::GameObject* parent) -> engine::GameObject& {
                                return BuildItem(parent, scrollRect);
                            });
}

}  // namespace tevrin
