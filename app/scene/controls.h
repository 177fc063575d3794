// The controls the menu's pages are made of, each a rectangle on its page facing the user.
#pragma once

#include <memory>
#include <string>

#include "frontend/data_binding/data_collection_custom_item_placer.h"
#include "frontend/widgets/slider_scroll_handler.h"
#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input_field.h"
#include "platform/ui/text_label.h"

namespace app {

struct Rig;

struct Placement {
    engine::Vector2 centre{0.0f};  // on the parent, in metres before the panel's scale
    engine::Vector2 size{0.1f, 0.03f};
};

// A rectangle for layout only: the pointer passes through it.
engine::GameObject& add_area(engine::Player& player, engine::GameObject& parent, const std::string& name,
                             Placement where);

ui::TextLabel& add_label(engine::Player& player, engine::GameObject& parent, const std::string& name,
                         const std::string& text, Placement where);

// A button with its caption on a child label; `toggle`: each press flips it on or off.
ui::PressableButton& add_button(engine::Player& player, engine::GameObject& parent, const std::string& name,
                                const std::string& caption, Placement where, bool toggle = false);

// A one-line text field typed on the in-scene keyboard.
ui::TextInputField& add_keyboard_text_field(engine::Player& player, engine::GameObject& parent,
                                            const std::string& name, Placement where);

// Where a list page shows its list, below the page's title.
inline constexpr engine::Vector2 kServerListSize{0.42f, 0.15f};

// A page's list of servers: a scroll view whose content stacks the items its placer receives.
struct ServerList {
    engine::Ref<ui::ScrollView> scroll;
    engine::Ref<engine::GameObject> content;  // inactive: the caller adds its collection, then activates it
    engine::Ref<tevrin::DataCollectionCustomItemPlacer> placer;
};
// `name`, the scroll view's, is one word: the console's "scroll" takes it.
ServerList add_server_list(engine::Player& player, engine::GameObject& page, const std::string& name,
                           Placement where);

// A list's upright scroll slider just right of its view: it scrolls the list and follows it, and shows
// only while the list is taller than its view. `name` is one word, for the console's "slide".
struct ScrollSlider {
    engine::Ref<ui::Slider> slider;
    engine::Ref<tevrin::SliderScrollHandler> handler;
};
ScrollSlider add_scroll_slider(engine::Player& player, engine::GameObject& page, const ServerList& list,
                               const std::string& name, const Rig& rig);

// A list's page controls just below its view, `prefix` + "Previous" and `prefix` + "Next" (one word each,
// as "HistoryNext"), turned by a pager on the list's view.
void add_page_controls(engine::Player& player, engine::GameObject& page, const ServerList& list,
                       const std::string& prefix);

// Binds a field to the in-scene keyboard, as the menu's own fields are.
void bind_to_keyboard(ui::TextInputField& field);
// The item template with every text field of a clone bound to the in-scene keyboard.
engine::Template with_keyboard_fields(engine::Template item);

// A picture by its name: the scene has names for its icons, no image files.
std::shared_ptr<ui::Sprite> sprite(const std::string& name);

// The caption of a button (its first label), empty when it has none.
std::string caption_of(const engine::GameObject& control);

}  // namespace app
