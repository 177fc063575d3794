/*
 * Writes the menu scene as text, either all at once on request or piece by piece as dialogs and
 * toasts come up. print_scene sends one output stream through the panel line, the tab bar, a
 * recursive walk of the panel's object tree, and then the dialogs, toasts, keyboard, input legend
 * and hands. SceneAnnouncer uses the same shown_ and describe_ functions, so a dialog or toast
 * reads the same in both outputs. The printing functions keep no state and take the scene as
 * const; only the announcer remembers things from frame to frame, namely what it has already
 * printed.
 */
#include "scene_report.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <ostream>

#include "alignment_report.h"
#include "frontend/data_binding/data_consumer_collection_custom_base.h"
#include "legend_report.h"
#include "platform/text/escape.h"
#include "platform/text/number.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/solver_handler.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle_group.h"
#include "runtime/gui/input_field_script.h"
#include "scene/controls.h"
#include "server_list_items.h"

namespace app {

namespace {

// A page's index from its name; -1 for a name that is no index.
int index_of(const std::string& name) {
    // The -1 lets print_controls pass any object name on to page_title without checking it first.
    return text::parse_integer<int>(name, 0).value_or(-1);
}

// Where the panel is from the user's eyes: how far, and how many degrees off the way the user faces.
std::string panel_line(const MenuScene& scene) {
    // Distance and bearing use only x and z, so a difference in height counts for nothing: a panel
    // 3 m to the side and 4 m ahead is 5.00 m away however high it hangs.
    const auto& panel = scene.panel.panel->transform();
    const auto& head = scene.camera->transform();
    const engine::Vector3 to_panel = panel.position() - head.position();
    const engine::Vector3 facing = head.forward();
    const float distance = std::hypot(to_panel.x, to_panel.z);
    // Both angles are measured from the z axis towards x, so a positive difference means the panel
    // lies to the right.
    float bearing = glm::degrees(std::atan2(to_panel.x, to_panel.z) - std::atan2(facing.x, facing.z));
    // The difference of two angles can pass half a turn; remainder brings it back to -180 to 180.
    // With the panel at 170 and the user facing -170, 340 becomes -20, which prints as 20° to the
    // left.
    bearing = std::remainder(bearing, 360.0f);
    // Rounding comes before the wording is chosen, so a bearing of 0.4 reads "straight ahead" and
    // never "0° to the right".
    const long degrees = std::lround(bearing);
    const std::string direction = degrees == 0  ? "straight ahead"
                                  : degrees > 0 ? fmt::format("{}° to the right", degrees)
                                                : fmt::format("{}° to the left", -degrees);
    // A panel without a solver, or with one that is switched off, counts as staying where it is.
    const auto* solver = scene.panel.panel->get_component<ui::SolverHandler>();
    const bool following = solver != nullptr && solver->is_active_and_enabled();
    return fmt::format("Menu panel: {} mode, {}; {:.2f} m away, {}",
                       scene.panel.view_mode->NearInteractionModeEnabled() ? "near" : "far",
                       following ? "following you" : "staying where it is", distance, direction);
}

// The tab bar on one line: every tab by its caption, then the one whose page is shown.
void print_tabs(const MenuScene& scene, std::ostream& out) {
    // An absent or inactive bar prints neither of its two lines.
    if (scene.pages.tabs == nullptr || !scene.pages.tabs->active_self()) {
        return;
    }
    std::string tabs;
    // Stays "none" when no tab is toggled; if several were, the last one in the bar's order would
    // be named.
    std::string current = "none";
    for (const engine::GameObject* tab : tab_buttons(scene)) {
        const std::string caption = text::quoted(caption_of(*tab));
        tabs += " " + caption;
        // The button needs no null check here because tab_buttons returns only objects that have
        // one.
        if (tab->get_component<ui::PressableButton>()->is_toggled()) {
            current = caption;
        }
    }
    out << "  tabs" << tabs << "; current " << current << "\n";
    std::string pictures;
    for (const engine::GameObject* tab : tab_buttons(scene)) {
        const auto* icon = tab->find_component_in_children<ui::Image>(names::kTabIcon, true);
        // A tab with no icon and a tab whose icon has no sprite both end up as "none".
        const auto* sprite = icon != nullptr ? icon->sprite().get() : nullptr;
        pictures += " " + text::quoted(caption_of(*tab)) + " " +
                    (sprite != nullptr ? text::quoted(sprite->name) : "none");
        // Each entry ends in a comma and the last one is taken off after the loop. The empty check
        // there matters: pop_back on an empty string is undefined, and a bar without shown tabs
        // leaves the string empty.
        pictures += ",";
    }
    if (!pictures.empty()) {
        pictures.pop_back();
    }
    out << "  tab pictures" << pictures << "\n";
}

// A toggle group on one line: its entries, and the one that is on.
void print_toggle_group(const engine::GameObject& object, const ui::ToggleGroup& group, std::ostream& out,
                        const std::string& indent) {
    // Entries are named by their object names, and a null entry is passed over.
    std::string entries;
    for (int index = 0; index < group.entry_count(); ++index) {
        if (const ui::PressableButton* entry = group.entry(index)) {
            entries += " " + text::quoted(entry->game_object().name());
            // An entry that shows more than its name (a preset's rate) says it beside the name.
            const auto* caption = entry->game_object().get_component_in_children<ui::TextLabel>();
            if (caption != nullptr && !caption->text().empty()) {
                entries += " (" + caption->text() + ")";
            }
        }
    }
    // The current index may match no entry; the null that comes back then prints as "none".
    const ui::PressableButton* selected = group.entry(group.current_index());
    out << indent << "toggles " << text::quoted(object.name()) << entries << "; selected "
        << (selected != nullptr ? text::quoted(selected->game_object().name()) : "none") << "\n";
}

// A history or bookmarks list: one line per item, with the words "press" and "select" take for its parts.
void print_server_list(const MenuScene& scene, const std::string& list, std::ostream& out,
                       const std::string& indent) {
    // The items come back sorted by index, and the list is empty when its page is not shown, which
    // prints as "0 items".
    const auto items = server_list_items(scene, list);
    out << indent << "list " << text::quoted(list) << ": " << items.size()
        << (items.size() == 1 ? " item" : " items") << list_page_text(scene, list) << "\n";
    for (const ServerListItem& item : items) {
        out << indent << "  " << list << " " << item.index << ":";
        // The first text follows a space and later ones a comma, giving for example: history 0:
        // label "Home", address "host"; buttons star connect.
        const char* separator = " ";
        for (const auto& [what, text] : item.texts) {
            out << separator << what << " " << text::quoted(text);
            separator = ", ";
        }
        const auto words = [](const std::vector<ItemPart>& parts) {
            std::string joined;
            for (const ItemPart& part : parts) {
                joined += " " + part.word;
            }
            return joined;
        };
        out << "; buttons" << words(item.buttons);
        // The fields part is left out when the item has none to reach, while "; buttons" is
        // written even with nothing after it.
        if (!item.fields.empty()) {
            out << "; fields" << words(item.fields);
        }
        out << "\n";
    }
}

// Where a list parks the items it keeps for reuse: nothing a user sees.
bool is_item_pool(const MenuScene& scene, const engine::GameObject& object) {
    // Each list's collection names its own pool parent, so the object is compared by identity with
    // both. Without this check print_controls would treat the pool like any other child and could
    // print idle items as if they were on the page.
    for (const engine::GameObject* list : {scene.history.list.get(), scene.bookmarks.list.get()}) {
        const auto* collection =
            list != nullptr ? list->get_component<tevrin::DataConsumerCollectionCustomBase>() : nullptr;
        if (collection != nullptr && collection->itemPoolParent.get() == &object) {
            return true;
        }
    }
    return false;
}

// Prints the active children of one object and descends where a child is a container. The checks
// run in order and the first match decides, so an object with several of these components gets one
// line. Groups, fields, buttons, sliders and labels are not descended into, which keeps a button's
// own caption from appearing again as a label. Depth counts two spaces a level: print_scene starts
// at 1, so a page stands at two spaces and its controls at four.
void print_controls(const MenuScene& scene, const engine::GameObject& parent, std::ostream& out, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    for (const engine::GameObject* child : parent.children()) {
        // The tab bar is left out because print_tabs has already written it.
        if (!child->active_self() || child == scene.pages.tabs || is_item_pool(scene, *child)) {
            continue;
        }
        const std::string name = text::quoted(child->name());
        // The two lists are caught before the component checks and not walked further, so their
        // items appear once, in the list's own form.
        if (child == scene.history.list || child == scene.bookmarks.list) {
            print_server_list(scene, child == scene.history.list ? "history" : "bookmarks", out, indent);
            continue;
        }
        // The bar gets no line of its own; its controls are printed at the depth of their
        // surroundings.
        if (child->name() == names::kAddBookmarkBar) {
            print_controls(scene, *child, out, depth);
            continue;
        }
        if (const auto* group = child->get_component<ui::ToggleGroup>()) {
            print_toggle_group(*child, *group, out, indent);
        } else if (const auto* field = child->get_component<ui::TextInputField>()) {
            // An empty field shows its placeholder, when it has one.
            const bool placeholder_shown = field->text().empty() && !field->shown_text().empty();
            out << indent << "field " << name << " " << text::quoted(field->text())
                << (placeholder_shown ? " placeholder " + text::quoted(field->shown_text()) : "")
                << (field->is_focused() ? " focused" : "") << "\n";
        } else if (const auto* button = child->get_component<ui::PressableButton>()) {
            // A button in toggle mode is called a toggle and also tells its state; the "disabled"
            // mark applies to both kinds.
            out << indent << (button->toggle_mode ? "toggle " : "button ") << name << " "
                << text::quoted(caption_of(*child));
            if (button->toggle_mode) {
                out << (button->is_toggled() ? " on" : " off");
            }
            out << (button->is_active_and_enabled() ? "" : " disabled") << "\n";
        } else if (const auto* slider = child->get_component<ui::Slider>()) {
            out << indent << "slider " << name << " " << fmt::format("{:.2f}", slider->value()) << "\n";
        } else if (const auto* scroll = child->get_component<ui::ScrollView>()) {
            out << indent << "scroll " << name << " "
                << fmt::format("{:.2f}", scroll->vertical_normalized_position()) << "\n";
            // The content goes one level deeper, so it reads as belonging to the scroll line above
            // it.
            print_controls(scene, *child, out, depth + 1);
        } else if (const auto* label = child->get_component<ui::TextLabel>()) {
            // Tested after the interactive controls, so an object that is both a label and, say, a
            // button is reported as the button.
            out << indent << "label " << name << " " << text::quoted(label->text()) << "\n";
        } else if (child == scene.panel.pages) {
            // The holder of the pages is passed through without a line or extra indent, and its
            // children reach the last branch with it as their parent, which is how that branch
            // knows a page.
            print_controls(scene, *child, out, depth);
        } else {
            // The handler names each page by its index; the tab's name says which page it is.
            const std::string title = &parent == scene.panel.pages
                                          ? page_title(scene.pages, index_of(child->name()))
                                          : std::string{};
            // Any container without a known control lands here too, and keeps its object name when
            // there is no title for it.
            out << indent << "page " << (title.empty() ? name : text::quoted(title)) << "\n";
            print_controls(scene, *child, out, depth + 1);
        }
    }
}

// Prints nothing unless both the keyboard's object and its panel are up. Shift, symbols and the
// preview are added only when they apply, so the shortest line is: Keyboard: typing into nothing.
void print_keyboard(const tevrin::KeyboardManager& keyboard, std::ostream& out) {
    const engine::GameObject* panel = keyboard.Panel();
    if (!keyboard.game_object().active_in_hierarchy() || panel == nullptr || !panel->active_self()) {
        return;
    }
    const tevrin::InputFieldScript* target = keyboard.TargetInput();
    out << "Keyboard: typing into "
        << (target != nullptr ? text::quoted(target->game_object().name()) : "nothing")
        << (keyboard.isShifted ? ", shift on" : "") << (keyboard.isAdditionalValue ? ", symbols" : "");
    if (keyboard._reflectionText) {
        out << ", preview " << text::quoted(keyboard._reflectionText->text());
    }
    out << "\n";
}

}  // namespace

// Callers may rely on each returned object being active and having a PressableButton. A missing
// bar gives an empty list, but a hidden bar is not checked here; print_tabs does that itself.
std::vector<engine::GameObject*> tab_buttons(const MenuScene& scene) {
    std::vector<engine::GameObject*> tabs;
    if (scene.pages.tabs == nullptr) {
        return tabs;
    }
    for (engine::GameObject* child : scene.pages.tabs->children()) {
        if (child->active_self() && child->get_component<ui::PressableButton>() != nullptr) {
            tabs.push_back(child);
        }
    }
    return tabs;
}

std::vector<ui::Dialog*> shown_dialogs(const MenuScene& scene) {
    return scene.dialogs.pool->open_dialogs();
}

std::string describe_dialog(const ui::Dialog& dialog) {
    std::string text =
        "Dialog " + text::quoted(dialog.header()) + ": " + text::quoted(dialog.body()) + "; buttons";
    // The buttons are read in this fixed order, and a type without a label is left out.
    for (const auto type :
         {ui::DialogButtonType::Positive, ui::DialogButtonType::Negative, ui::DialogButtonType::Neutral}) {
        if (const auto label = dialog.button_label(type)) {
            text += " " + text::quoted(*label);
        }
    }
    return text;
}

std::vector<engine::GameObject*> shown_toasts(const MenuScene& scene) {
    std::vector<engine::GameObject*> toasts;
    if (scene.dialogs.toasts == nullptr) {
        return toasts;
    }
    for (const auto& live : scene.dialogs.toasts->LiveToasts()) {
        engine::GameObject* toast = live.get();
        // A toast already marked for destruction still exists for a while; leaving it out keeps it
        // from being reported as shown.
        if (toast != nullptr && toast->active_in_hierarchy() && !toast->destroy_pending()) {
            toasts.push_back(toast);
        }
    }
    return toasts;
}

std::string describe_toast(const engine::GameObject& toast) {
    const auto* label = toast.get_component_in_children<ui::TextLabel>(true);
    return "Toast " + text::quoted(label != nullptr ? label->text() : std::string{});
}

// The parts are written in a fixed order, with the panel's tree starting one level in under its
// heading line.
void print_scene(const MenuScene& scene, std::ostream& out) {
    out << panel_line(scene) << "\n";
    print_tabs(scene, out);
    print_controls(scene, *scene.panel.panel, out, 1);
    // The alignment report is added only while its page is really visible, parents included.
    if (scene.alignment.page != nullptr && scene.alignment.page->active_in_hierarchy()) {
        print_alignment(scene, out);
    }
    for (const ui::Dialog* dialog : shown_dialogs(scene)) {
        out << describe_dialog(*dialog) << "\n";
    }
    for (const engine::GameObject* toast : shown_toasts(scene)) {
        out << describe_toast(*toast) << "\n";
    }
    print_keyboard(*scene.keyboard, out);
    print_input_legend(scene, out);
    print_hands(scene, out);
}

// Each frame compares what is shown with what was announced: entries that are gone are forgotten
// first, then whatever has no entry is printed and remembered. Until watch has been called it does
// nothing.
void SceneAnnouncer::LateUpdate() {
    if (scene_ == nullptr) {
        return;
    }
    const auto dialogs = shown_dialogs(*scene_);
    // An entry goes when its dialog is destroyed, closed or says something else. The tests stand
    // in this order so that an empty reference is never dereferenced. As this runs before the loop
    // below, a dialog reused with new text loses its entry and is announced again in the same
    // frame.
    std::erase_if(dialogs_, [&](const auto& seen) {
        return !seen.first || std::find(dialogs.begin(), dialogs.end(), seen.first.get()) == dialogs.end() ||
               describe_dialog(*seen.first) != seen.second;
    });
    for (ui::Dialog* dialog : dialogs) {
        // Entries match by object alone, which is enough because those with outdated text have
        // just been removed.
        if (std::none_of(dialogs_.begin(), dialogs_.end(),
                         [&](const auto& seen) { return seen.first.get() == dialog; })) {
            dialogs_.emplace_back(dialog, describe_dialog(*dialog));
            *out_ << dialogs_.back().second << "\n";
        }
    }
    const auto toasts = shown_toasts(*scene_);
    // Toasts are remembered without their text, so one that changes its words while it is up is
    // not printed again.
    std::erase_if(toasts_, [&](const engine::Ref<engine::GameObject>& seen) {
        return !seen || std::find(toasts.begin(), toasts.end(), seen.get()) == toasts.end();
    });
    for (engine::GameObject* toast : toasts) {
        if (std::none_of(toasts_.begin(), toasts_.end(),
                         [&](const auto& seen) { return seen.get() == toast; })) {
            toasts_.emplace_back(toast);
            *out_ << describe_toast(*toast) << "\n";
        }
    }
    *out_ << std::flush;
}

}  // namespace app
