/*
 * Builds the menu's controls on one shared rectangle builder: areas and labels turn off its
 * raycast target, buttons and text fields add their component to it. A list comes in steps that
 * share a ServerList: add_server_list makes the view, the inactive content and the placer, then
 * the slider and page controls read the view's rectangle to place themselves around it, so its
 * size and position must be final by then. Fields reach the keyboard through bind_to_keyboard,
 * directly or on each clone of a wrapped template.
 */
#include "scene/controls.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/vertical_layout_group.h"
#include "runtime/gui/input_field_script.h"
#include "scene/list_pager.h"
#include "scene/menu_scene.h"

namespace app {

namespace {

// With `active` false the object stays off, so the caller can finish its components before they
// start.
engine::GameObject& add_rectangle(engine::Player& player, engine::GameObject& parent, const std::string& name,
                                  Placement where, bool active = true) {
    auto& object = player.create_object(name, &parent, active);
    auto& rect = object.add_component<ui::RectTransform>();
    rect.set_size(where.size);
    rect.set_anchored_position(where.centre);
    return object;
}

}  // namespace

engine::GameObject& add_area(engine::Player& player, engine::GameObject& parent, const std::string& name,
                             Placement where) {
    auto& object = add_rectangle(player, parent, name, where);
    object.get_component<ui::RectTransform>()->raycast_target = false;
    return object;
}

ui::TextLabel& add_label(engine::Player& player, engine::GameObject& parent, const std::string& name,
                         const std::string& text, Placement where) {
    // A label shows; it takes no pointer.
    auto& object = add_area(player, parent, name, where);
    auto& label = object.add_component<ui::TextLabel>();
    label.set_text(text);
    return label;
}

ui::PressableButton& add_button(engine::Player& player, engine::GameObject& parent, const std::string& name,
                                const std::string& caption, Placement where, bool toggle) {
    auto& object = add_rectangle(player, parent, name, where);
    auto& button = object.add_component<ui::PressableButton>();
    button.toggle_mode = toggle;
    // The caption fills the button, and as an area it lets the pointer through to the button's own
    // rectangle.
    add_label(player, object, "Caption", caption, {{0.0f, 0.0f}, where.size});
    return button;
}

ui::TextInputField& add_keyboard_text_field(engine::Player& player, engine::GameObject& parent,
                                            const std::string& name, Placement where) {
    // Scene values first; activation then binds the field to the keyboard.
    auto& object = add_rectangle(player, parent, name, where, false);
    auto& field = object.add_component<ui::TextInputField>();
    bind_to_keyboard(field);
    object.set_active(true);
    return field;
}

// Call it once per field: each call adds another script and another select handler.
void bind_to_keyboard(ui::TextInputField& field) {
    field.should_hide_soft_keyboard = true;
    field.should_hide_mobile_input = true;
    // The select handler holds this script by reference, so the connection is given to the script
    // itself to own.
    auto& script = field.game_object().add_component<tevrin::InputFieldScript>();
    // Taking the focus brings the keyboard up. Losing it does not put the keyboard away: every key press
    // clears the selection, and the keyboard keeps typing into its field until Enter.
    script.own(field.select_event.connect([&script](const std::string&) { script.OnSelected(); }));
}

engine::Template with_keyboard_fields(engine::Template item) {
    // Copied out first, because the lambda below moves the item away in the same call that passes
    // the name.
    const std::string name = item.name();
    return engine::Template(
        name, [item = std::move(item)](engine::GameObject* parent) -> engine::GameObject& {
            engine::GameObject& built = item.instantiate(parent);
            // Done on each clone after it is built, its inactive children included.
            for (ui::TextInputField* field : built.get_components_in_children<ui::TextInputField>(true)) {
                bind_to_keyboard(*field);
            }
            return built;
        });
}

std::shared_ptr<ui::Sprite> sprite(const std::string& name) {
    return std::make_shared<ui::Sprite>(ui::Sprite{name, 64, 64});
}

std::string caption_of(const engine::GameObject& control) {
    const auto* label = control.get_component_in_children<ui::TextLabel>(true);
    return label != nullptr ? label->text() : std::string{};
}

ServerList add_server_list(engine::Player& player, engine::GameObject& page, const std::string& name,
                           Placement where) {
    ServerList list;
    auto& view = add_rectangle(player, page, name, where);
    list.scroll = &view.add_component<ui::ScrollView>();
    list.content = &player.create_object("List", &view, false);
    auto& content = list.content->add_component<ui::RectTransform>();
    content.set_size({where.size.x, 0.0f});
    // Hung from its top at the view's top: a list that grows reaches down, its first items in view.
    content.set_pivot({0.5f, 1.0f});
    // Measured from the view's centre: in a view 0.15 high the content's top edge sits at 0.075,
    // the view's upper edge.
    content.set_anchored_position({0.0f, where.size.y / 2.0f});
    list.scroll->content = &content;
    list.content->add_component<ui::VerticalLayoutGroup>().spacing = 0.005f;
    list.placer = &list.content->add_component<tevrin::DataCollectionCustomItemPlacer>();
    return list;
}

void add_page_controls(engine::Player& player, engine::GameObject& page, const ServerList& list,
                       const std::string& prefix) {
    constexpr engine::Vector2 kSize{0.08f, 0.025f};
    constexpr float kGap = 0.005f;
    auto* view = list.scroll->get_component<ui::RectTransform>();
    const engine::Vector2 view_centre = view->anchored_position();
    // Down from the view's centre by half the view, the gap and half a button: for a list at y
    // -0.03 and 0.15 high, -0.03 - 0.075 - 0.005 - 0.0125 = -0.1225.
    const float y = view_centre.y - view->height() / 2.0f - kGap - kSize.y / 2.0f;
    // Keeps the buttons' outer edges flush with the view's: a width of 0.42 gives 0.21 - 0.04 =
    // 0.17 to either side of the centre.
    const float x = view->width() / 2.0f - kSize.x / 2.0f;
    auto& previous =
        add_button(player, page, prefix + "Previous", "Previous", {{view_centre.x - x, y}, kSize});
    auto& next = add_button(player, page, prefix + "Next", "Next", {{view_centre.x + x, y}, kSize});
    // Hidden until the pager finds more than one page.
    previous.game_object().set_active(false);
    next.game_object().set_active(false);
    // The pager goes on the view and not on a button, since both buttons start inactive.
    list.scroll->game_object().add_component<ListPager>().wire(*list.placer, *list.scroll, previous, next);
}

ScrollSlider add_scroll_slider(engine::Player& player, engine::GameObject& page, const ServerList& list,
                               const std::string& name, const Rig& rig) {
    constexpr float kWidth = 0.015f;
    constexpr float kGap = 0.005f;
    auto* view = list.scroll->get_component<ui::RectTransform>();
    // The slider's centre lies half the view, the gap and half its own width to the right: for a
    // view 0.42 wide centred on 0, 0.21 + 0.005 + 0.0075 = 0.2225, so it spans 0.215 to 0.23.
    const engine::Vector2 view_centre = view->anchored_position();
    // Hidden until the handler finds the list taller than its view.
    auto& object =
        add_rectangle(player, page, name,
                      {{view_centre.x + view->width() / 2.0f + kGap + kWidth / 2.0f, view_centre.y},
                       {kWidth, view->height()}},
                      false);
    ScrollSlider made;
    made.slider = &object.add_component<ui::Slider>();
    // The value grows upwards, so 1 stands for the top of the list and 0 for its bottom.
    made.slider->direction = ui::SliderDirection::BottomToTop;
    // A list starts at its top, and so does its slider.
    made.slider->set_value_without_notify(1.0f);

    // On the scroll view, which stays up while the slider is hidden, so the handler keeps checking.
    made.handler = &list.scroll->game_object().add_component<tevrin::SliderScrollHandler>();
    made.handler->_slider = made.slider;
    made.handler->_pokeInteractorLeft = rig.left_ray;
    made.handler->_pokeInteractorRight = rig.right_ray;
    // The list's rectangle and, next, the view's: the two heights that decide whether the slider
    // shows.
    made.handler->_collectionParent = list.content->get_component<ui::RectTransform>();
    made.handler->_pageParent = view;
    made.handler->_scrollView = list.scroll;
    return made;
}

}  // namespace app
