/*
 * Supplies the building blocks of a list item: root, groups, texts, input fields, command buttons
 * and the data consumers on the root. Texts, fields and buttons all go through Control, which
 * creates the object with a sized and placed rectangle before the specific component is added. A
 * dispatcher must be made before any command button, since the button's click is routed to it.
 */
#include "frontend/lists/list_item_controls.h"

#include "frontend/data_binding/data_consumer_custom_text.h"
#include "frontend/history/data_source_history.h"
#include "platform/engine/player.h"
#include "platform/ui/rect_transform.h"

namespace tevrin::list_item {

namespace {

// With slots 0.05 apart, a width of 0.04 leaves a gap of 0.01 between neighbouring buttons.
constexpr engine::Vector2 kButtonSize{0.04f, 0.04f};
constexpr engine::Vector2 kFieldSize{0.18f, 0.025f};

engine::GameObject& Control(engine::GameObject& parent, const std::string& name, engine::Vector2 centre,
                            engine::Vector2 size) {
    auto& object = engine::Player::current().create_object(name, &parent);
    auto& rect = object.add_component<ui::RectTransform>();
    rect.set_size(size);
    rect.set_anchored_position(centre);
    return object;
}

}  // namespace

// Passing false creates the root inactive, so the components and children added afterwards are in
// place before the item is first activated.
engine::GameObject& Root(const std::string& name, engine::GameObject* parent) {
    auto& root = engine::Player::current().create_object(name, parent, false);
    root.add_component<ui::RectTransform>().set_size(kItemSize);
    return root;
}

engine::GameObject& Group(engine::GameObject& item, const std::string& name, bool shown) {
    return engine::Player::current().create_object(name, &item, shown);
}

ui::TextLabel& Text(engine::GameObject& group, const std::string& name, engine::Vector2 centre,
                    const std::string& text) {
    auto& object = Control(group, name, centre, kFieldSize);
    // Control has already added the rectangle, so the lookup needs no null check.
    object.get_component<ui::RectTransform>()->raycast_target = false;
    return object.add_component<ui::TextLabel>(text);
}

ui::TextInputField& Field(engine::GameObject& group, const std::string& name, engine::Vector2 centre) {
    return Control(group, name, centre, kFieldSize).add_component<ui::TextInputField>();
}

ui::PressableButton& CommandButton(engine::GameObject& group, const std::string& name, engine::Vector2 centre,
                                   DataConsumerHistoryCommandDispatcher& dispatcher, ActionType command) {
    auto& button = Control(group, name, centre, kButtonSize).add_component<ui::PressableButton>();
    auto* d = &dispatcher;
    const int number = static_cast<int>(command);
    // The click handler holds a raw pointer to the dispatcher, so the connection is handed to that
    // same dispatcher to own, keeping the two together. The command travels as its integer value,
    // the form ButtonClicked takes.
    dispatcher.own(button.clicked.connect([d, number] { d->ButtonClicked(number); }));
    return button;
}

DataConsumerHistoryCommandDispatcher& Dispatcher(engine::GameObject& item,
                                                 const engine::Ref<ui::ScrollView>& scrollRect) {
    auto& dispatcher = item.add_component<DataConsumerHistoryCommandDispatcher>();
    dispatcher.dataSourceTypes = {DataSourceHistory::kDataSourceType};
    // This key path is what ties the dispatcher to the entry's identity, so it has to match the
    // name of the ID field in the history data.
    dispatcher.dataReferenceKeyPath = "ID";
    dispatcher._scrollRect = scrollRect;
    return dispatcher;
}

void FieldTexts(engine::GameObject& item) {
    item.add_component<DataConsumerCustomText>().data_source_types = {DataSourceHistory::kDataSourceType};
}

}  // namespace tevrin::list_item
