/*
 * Turns console commands into actions on the menu scene and answers each with a CommandOutcome.
 * Commands for buttons, fields, sliders and lists look for their target among what is showing and
 * then drive the desktop pointer, so the menu reacts through its own event handling. A refusal can
 * come from a session that holds the presses, from an open dialog, or from a target that is
 * absent, disabled or covered. Head, ray, room and focus commands set the simulated state
 * directly. The registered handlers keep pointers and references to the scene, player and console,
 * which must outlive them.
 */
#include "scene_commands.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>

#include "hand_select.h"
#include "keyboard_typist.h"
#include "legend_report.h"
#include "platform/text/escape.h"
#include "platform/text/number.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/xr/simulated_room.h"
#include "pointer_cover.h"
#include "runtime/gui/input_field_script.h"
#include "scene/controls.h"
#include "scene_report.h"
#include "server_list_items.h"

namespace app {

namespace {

// Used by "wait dialog" when no SECONDS is given. The help text of that command spells out the 10,
// so the two change together.
constexpr double kDialogWaitSeconds = 10.0;
// Checked on each axis by itself, so the point (100, 100, 100) is still accepted. The refusals of
// "move" and "aim" repeat the number in words.
constexpr float kFarthestMove = 100.0f;  // metres from the origin a head or an aim may go

// Callers take an empty result as a bad argument and refuse in their own words, before anything in
// the scene has changed.
std::optional<float> parse_number(const std::string& text, float lowest, float highest) {
    return text::parse_float(text, lowest, highest);
}

// Reads three arguments starting at `first`: "move" passes 0, "aim" passes 1 because its first
// argument is the hand. They are indexed directly, so `first + 2` must be a valid index. One bad
// coordinate discards the whole point, so nothing is ever moved along only some of the axes.
std::optional<engine::Vector3> parse_point(const CommandArguments& args, std::size_t first) {
    engine::Vector3 point{0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        const auto value =
            parse_number(args[first + static_cast<std::size_t>(axis)], -kFarthestMove, kFarthestMove);
        if (!value) {
            return std::nullopt;
        }
        point[axis] = *value;
    }
    return point;
}

// Both branches compare whole names: given both end iterators, std::equal also fails on different
// lengths, so "Save" does not match "Save As". Case is folded byte by byte, which is enough for
// ASCII letters.
bool same_name(const std::string& a, const std::string& b, bool ignore_case) {
    return ignore_case ? std::equal(a.begin(), a.end(), b.begin(), b.end(),
                                    [](char x, char y) {
                                        // The casts matter where char is signed: a byte of a
                                        // non-ASCII character would be negative, and std::tolower
                                        // is undefined for negative values other than EOF.
                                        return std::tolower(static_cast<unsigned char>(x)) ==
                                               std::tolower(static_cast<unsigned char>(y));
                                    })
                       : a == b;
}

// Walks the tree depth first, a parent before its children, so the first entry in `out` is the
// first match in hierarchy order. The starting object itself is not tested, and `out` is appended
// to, not cleared.
void collect_named(engine::GameObject& parent, const std::string& name, bool ignore_case,
                   std::vector<engine::GameObject*>& out) {
    for (engine::GameObject* child : parent.children()) {
        // Skipping an inactive child skips everything below it too. That matters because objects
        // on a hidden page can still be active in themselves; only the inactive ancestor tells
        // that they do not show.
        if (!child->active_self()) {
            continue;
        }
        if (same_name(child->name(), name, ignore_case)) {
            out.push_back(child);
        }
        // A match does not end the descent: objects of the same name nested inside it are
        // collected after it.
        collect_named(*child, name, ignore_case, out);
    }
}

// The control of that name on the panel as it shows now, else on the input legend while it is up; an
// exact name first, then any case.
engine::GameObject* find_on_page(const MenuScene& scene, const std::string& name) {
    // The exact pass covers the panel and the legend before the second pass begins. With "Help" on
    // the panel and "help" on the legend, asking for "help" therefore gives the legend's control,
    // although the panel is searched first.
    for (const bool ignore_case : {false, true}) {
        std::vector<engine::GameObject*> found;
        collect_named(*scene.panel.panel, name, ignore_case, found);
        // collect_named does not test the object it starts from, so the legend's own active flag
        // has to be checked here. Its matches are appended after the panel's, so the panel wins
        // when both hold the name.
        if (scene.input.legend != nullptr && scene.input.legend->game_object().active_self()) {
            collect_named(scene.input.legend->game_object(), name, ignore_case, found);
        }
        if (!found.empty()) {
            return found.front();
        }
    }
    return nullptr;
}

// Quotes the name as the user typed it, since there is no object whose own name could be shown.
CommandOutcome nothing_named(const std::string& name) {
    return CommandOutcome::refused("nothing named " + text::quoted(name) +
                                   " on the visible page; \"show\" lists what is there");
}

// What a control is, in the words "show" uses.
std::string kind_of(const engine::GameObject& control) {
    // The first component found decides the wording, so an object with both a text field and a
    // button is described as a text field. Whatever has none of the tested components falls
    // through to "a label".
    if (control.get_component<ui::TextInputField>() != nullptr) {
        return "a text field (\"select\" it)";
    }
    if (control.get_component<ui::Slider>() != nullptr) {
        return "a slider (\"slide\" it)";
    }
    if (control.get_component<ui::ScrollView>() != nullptr) {
        return "a scroll view (\"scroll\" it)";
    }
    if (const auto* button = control.get_component<ui::PressableButton>()) {
        return button->toggle_mode ? "a toggle (\"press\" it)" : "a button (\"press\" it)";
    }
    return "a label";
}

// On success the pointer is set and the outcome is done; on failure the pointer is null and the
// outcome holds the refusal, so callers test the pointer and return the outcome as it is. `what`
// ends the sentence: pressing a slider called Volume is refused with the words that it is a slider
// ("slide" it), not a button or toggle.
template <class Control>
std::pair<engine::GameObject*, CommandOutcome> control_named(const MenuScene& scene, const std::string& name,
                                                             const char* what) {
    engine::GameObject* object = find_on_page(scene, name);
    if (object == nullptr) {
        return {nullptr, nothing_named(name)};
    }
    if (object->get_component<Control>() == nullptr) {
        return {nullptr, CommandOutcome::refused(text::quoted(object->name()) + " is " + kind_of(*object) +
                                                 ", not " + what)};
    }
    return {object, CommandOutcome::done()};
}

// Presses and releases on the control, as a hand would, unless something in front would take the press.
// By object: list items, dialog buttons and tabs share their names with others.
CommandOutcome click(const MenuScene& scene, engine::GameObject& control, const std::string& shown_as) {
    // A switched-off button takes the press and does nothing; say so rather than seem to have pressed it.
    if (const auto* button = control.get_component<ui::PressableButton>();
        button != nullptr && !button->is_active_and_enabled()) {
        return CommandOutcome::refused(shown_as + " is disabled; nothing pressed");
    }
    if (const auto* cover = cover_in_front(*scene.pointer, control)) {
        return CommandOutcome::refused(shown_as + " is behind " + text::quoted(cover->name()) +
                                       "; nothing pressed");
    }
    if (!scene.pointer->click(control)) {
        return CommandOutcome::refused(shown_as + " cannot be reached");
    }
    return CommandOutcome::done();
}

// Joins the words with commas, as in "connect, delete". An empty list gives "none", so the refusal
// built around it still reads as a sentence.
std::string words_of(const std::vector<ItemPart>& parts) {
    std::string words;
    for (const ItemPart& part : parts) {
        words += (words.empty() ? "" : ", ") + part.word;
    }
    return words.empty() ? "none" : words;
}

// A view with no viewport assigned is measured by its own rectangle. The result is null when it
// has no rectangle either, and callers check for that before using it.
const ui::RectTransform* viewport_of(const ui::ScrollView& view) {
    return view.viewport ? view.viewport.get() : view.get_component<ui::RectTransform>();
}

// Drags the content up or down, a short stroke at a time, as far as the position needs.
CommandOutcome drag_to(const MenuScene& scene, ui::ScrollView& view, float target) {
    const ui::RectTransform* viewport = viewport_of(view);
    if (!view.content || viewport == nullptr) {
        return CommandOutcome::done();  // nothing that moves
    }
    const std::string& name = view.game_object().name();
    // How far the content can travel: content 3 high in a viewport 1 high gives 2. Zero or less
    // means that everything fits; the loop below is then skipped and the command succeeds without
    // a drag.
    const float range = view.content->height() - viewport->height();
    ui::DesktopPointer& pointer = *scene.pointer;
    constexpr float kStroke = 0.4f;  // of the viewport's height, so each stroke stays on the view
    constexpr int kMostStrokes = 1000;
    // The position is read afresh for each stroke instead of adding up the strokes made, so a
    // small error in one is made good by the next. The stroke limit ends the loop if the position
    // never settles on the target.
    for (int stroke = 0; stroke < kMostStrokes && range > 0.0f; ++stroke) {
        // Content moves with the pointer: up raises it, which shows what lies below (a lower position).
        const float offset = (view.vertical_normalized_position() - target) * range / viewport->height();
        if (std::abs(offset) < 1e-4f) {
            break;
        }
        // The stroke is laid around the middle of the view: a full move of 0.4 starts at 0.3 of
        // its height and ends at 0.7, and a move of -0.4 runs the other way. A last, shorter
        // stroke covers the remainder.
        const float move = std::clamp(offset, -kStroke, kStroke);
        if (!pointer.aim_at(name, {0.5f, 0.5f - move / 2.0f})) {
            return CommandOutcome::refused(text::quoted(name) + " cannot be reached");
        }
        // Press, movement and release are each processed on their own. The view has to see the
        // button go down at the start point before the pointer moves, or there would be no
        // distance to drag; the release then lets the next stroke take hold from its own start
        // point.
        pointer.set_pressed(true);
        scene.events->process(pointer);
        pointer.aim_at(name, {0.5f, 0.5f + move / 2.0f});
        scene.events->process(pointer);
        pointer.set_pressed(false);
        scene.events->process(pointer);
    }
    // Takes the pointer off the view, so it does not stay resting on whatever the last stroke
    // ended over.
    pointer.aim_nowhere();
    return CommandOutcome::done();
}

// Whether the part shows whole in the viewport, top to bottom.
bool fully_in_view(const ui::RectTransform& viewport, const engine::GameObject& part) {
    // A part without a rectangle cannot be measured and counts as out of view, which makes the
    // caller go on to the drag.
    const auto* rect = part.get_component<ui::RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    constexpr float kSlack = 1e-4f;  // a part flush with an edge is in view
    // Corners are compared in the viewport's own space, so the panel's place and tilt in the world
    // do not matter. Only the height is tested; a part that sticks out sideways still counts as in
    // view.
    return std::ranges::all_of(rect->world_corners(), [&](const engine::Vector3& corner) {
        const float height = viewport.to_local(corner).y;
        return height >= viewport.bottom() - kSlack && height <= viewport.top() + kSlack;
    });
}

// Before a list item's part is pressed, the list is dragged, as a user would, until the part shows in
// its view: what lies outside the view takes no press. A part that shows whole is pressed where it is.
CommandOutcome bring_into_view(const MenuScene& scene, engine::GameObject& part) {
    // A part outside any scroll view, or in one without content or a measurable viewport, needs no
    // drag. That is reported as done, and the click that follows decides whether the part can be
    // pressed.
    ui::ScrollView* view = part.get_component_in_parent<ui::ScrollView>();
    if (view == nullptr || !view->content || viewport_of(*view) == nullptr) {
        return CommandOutcome::done();
    }
    const ui::RectTransform& viewport = *viewport_of(*view);
    const float viewport_height = viewport.height();
    const float range = view->content->height() - viewport_height;
    // The range test comes first for a second reason: the position worked out below divides by
    // range, which must not be zero.
    if (range <= 0.0f || fully_in_view(viewport, part)) {
        return CommandOutcome::done();
    }
    // How far below the content's top the part lies, and the position that centres it in the view. The
    // content hangs from its top, where its pivot is.
    const engine::Transform& content = view->content->transform();
    // The dot product takes the world offset along the content's own up axis, so a tilted panel is
    // measured correctly. Dividing by the world scale brings the distance into the content's
    // units, the same ones the heights above use.
    const float below =
        glm::dot(content.position() - part.transform().position(), content.up()) / content.lossy_scale().y;
    // With a viewport of 1 and a range of 2, a part 1.5 below the top gives 1 - (1.5 - 0.5) / 2 =
    // 0.5. A part 0.2 below gives 1.15, clamped to 1: items near either end cannot be centred, so
    // the list simply stops at that end.
    const float wanted = std::clamp(1.0f - (below - viewport_height / 2.0f) / range, 0.0f, 1.0f);
    return drag_to(scene, *view, wanted);
}

// A list item's button (or field) as "history N WORD" names it, clicked through the pointer.
CommandOutcome click_item_part(const MenuScene& scene, const ItemReference& reference, bool field) {
    // Asked before the items are read, so that a list on another page is told apart from a shown
    // list that lacks the item.
    if (shown_server_list(scene, reference.list) == nullptr) {
        return CommandOutcome::refused("the " + reference.list +
                                       " list is not shown; \"tab\" to its page first");
    }
    // Has to stay alive until the end of the function, because the item, its parts and the part
    // found below all refer into it.
    const auto items = server_list_items(scene, reference.list);
    const auto item = std::find_if(items.begin(), items.end(), [&](const ServerListItem& shown) {
        // Compares the number the item carries, not its place in the vector.
        return shown.index == reference.index;
    });
    const std::string item_name = reference.list + " " + std::to_string(reference.index);
    if (item == items.end()) {
        return CommandOutcome::refused(fmt::format("no item {} in the {} list; it shows {} item(s){}",
                                                   reference.index, reference.list, items.size(),
                                                   list_page_text(scene, reference.list)));
    }
    // "press" looks only among the buttons and "select" only among the fields, so a field's word
    // given to "press" is refused with the list of buttons.
    const auto& parts = field ? item->fields : item->buttons;
    const auto part = std::find_if(parts.begin(), parts.end(),
                                   [&](const ItemPart& shown) { return shown.word == reference.word; });
    if (part == parts.end()) {
        return CommandOutcome::refused(fmt::format("{} has no {} {} shown; its {} are {}", item_name,
                                                   field ? "field" : "button", text::quoted(reference.word),
                                                   field ? "fields" : "buttons", words_of(parts)));
    }
    // If the list cannot be dragged, that refusal ends the command and nothing is clicked.
    if (auto shown = bring_into_view(scene, *part->object); !shown.ok()) {
        return shown;
    }
    return click(scene, *part->object, text::quoted(item_name + " " + part->word));
}

// The open dialog takes every press: only its buttons can be pressed until it is gone.
std::optional<CommandOutcome> press_dialog_button(const MenuScene& scene, const std::string& text) {
    // An empty result means that no dialog is open and the caller may look elsewhere. While one is
    // open there is always an outcome, be it a click or a refusal, so the press cannot reach the
    // page behind.
    const auto dialogs = shown_dialogs(scene);
    if (dialogs.empty()) {
        return std::nullopt;
    }
    std::string labels;
    for (ui::Dialog* dialog : dialogs) {
        for (const auto type : {ui::DialogButtonType::Positive, ui::DialogButtonType::Negative,
                                ui::DialogButtonType::Neutral}) {
            const auto label = dialog->button_label(type);
            // A button type without a label is passed over and does not appear among the choices
            // in the refusal.
            if (!label) {
                continue;
            }
            // Case is ignored from the start, with no exact pass first. If two labels match, the
            // earlier dialog wins, and within a dialog Positive comes before Negative and Negative
            // before Neutral.
            if (same_name(*label, text, true)) {
                const std::string shown_as = "the dialog's button " + text::quoted(*label);
                ui::PressableButton* button = dialog->button(type);
                return button != nullptr ? click(scene, button->game_object(), shown_as)
                                         : CommandOutcome::refused(shown_as + " cannot be reached");
            }
            // Complete only once every button has failed to match, which is the one case where the
            // list is used.
            labels += (labels.empty() ? "" : ", ") + text::quoted(*label);
        }
    }
    return CommandOutcome::refused("a dialog is open; press one of its buttons: " + labels);
}

// Whatever else presses (a tab, a field, a key, a slider, a list's drag) is refused while a dialog is open.
std::optional<CommandOutcome> refused_behind_dialog(const MenuScene& scene) {
    // press() does not call this; it hands the name to press_dialog_button, since the dialog's own
    // buttons must stay within reach.
    if (shown_dialogs(scene).empty()) {
        return std::nullopt;
    }
    return CommandOutcome::refused(kDialogOpenRefusal);
}

// The order decides what a name means: an open dialog claims it first, then the list item form
// such as "history 2 connect", and only then is it looked up as a control on the page.
CommandOutcome press(const MenuScene& scene, const std::string& name) {
    if (auto dialog = press_dialog_button(scene, name)) {
        return *dialog;
    }
    if (const auto reference = parse_item_reference(name)) {
        return click_item_part(scene, *reference, false);
    }
    const auto [object, outcome] = control_named<ui::PressableButton>(scene, name, "a button or toggle");
    if (object == nullptr) {
        return outcome;
    }
    return click(scene, *object, text::quoted(object->name()));
}

// A tab is pressed where it shows, by the name on it.
CommandOutcome tab(const MenuScene& scene, const std::string& name) {
    if (auto refused = refused_behind_dialog(scene)) {
        return *refused;
    }
    std::string captions;
    const auto tabs = tab_buttons(scene);
    // Tabs are matched by the caption they show, not by object name, and an exact match on any tab
    // beats one that differs in case. Only tab buttons are searched, so a page control with the
    // same text is not clicked by mistake.
    for (const bool ignore_case : {false, true}) {
        for (engine::GameObject* button : tabs) {
            if (same_name(caption_of(*button), name, ignore_case)) {
                return click(scene, *button, "the tab " + text::quoted(caption_of(*button)));
            }
        }
    }
    for (const engine::GameObject* button : tabs) {
        captions += (captions.empty() ? "" : ", ") + caption_of(*button);
    }
    return CommandOutcome::refused("no tab " + text::quoted(name) + "; the tabs are " + captions);
}

// Focus is not set here: the click on the field is what brings it, and type() depends on the
// keyboard having a target afterwards. Passing true makes a list item's word be looked up among
// its fields.
CommandOutcome select(const MenuScene& scene, const std::string& name) {
    if (auto refused = refused_behind_dialog(scene)) {
        return *refused;
    }
    if (const auto reference = parse_item_reference(name)) {
        return click_item_part(scene, *reference, true);
    }
    const auto [object, outcome] = control_named<ui::TextInputField>(scene, name, "a text field");
    if (object == nullptr) {
        return outcome;
    }
    return click(scene, *object, text::quoted(object->name()));
}

// `command_keys` tells whether "enter" and "backspace" stand for the keys or for plain words. The
// console passes true; type_text passes false, so a field can also receive the word "enter" letter
// by letter.
CommandOutcome type(const MenuScene& scene, const std::string& text, bool command_keys) {
    if (auto refused = refused_behind_dialog(scene)) {
        return *refused;
    }
    tevrin::KeyboardManager& keyboard = *scene.keyboard;
    // Checked before any key is pressed, since without a target field the typed text would have
    // nowhere to go.
    if (keyboard.TargetInput() == nullptr) {
        return CommandOutcome::refused("no text field is selected; \"select\" one first");
    }
    KeyboardTypist typist(keyboard, *scene.pointer);
    bool typed = false;
    if (command_keys && text == "enter") {
        typed = typist.press_command_key(tevrin::KeyboardManager::kEnterKey);
    } else if (command_keys && text == "backspace") {
        typed = typist.press_command_key(tevrin::KeyboardManager::kBackspaceKey);
    } else if (const auto missing = typist.untypable(text)) {
        // The whole text is checked before the first key goes down, so one missing character
        // leaves the field as it was instead of half filled.
        return CommandOutcome::refused("the keyboard has no key for " + text::quoted(*missing) +
                                       "; nothing typed");
    } else {
        typed = typist.type(text);
    }
    return typed ? CommandOutcome::done() : CommandOutcome::refused(typist.failure());
}

// A press where the value lies along the slider.
CommandOutcome slide(const MenuScene& scene, const std::string& name, const std::string& value_text) {
    if (auto refused = refused_behind_dialog(scene)) {
        return *refused;
    }
    // The range matches the aim below, which takes fractions of the slider's rectangle, so the
    // value can be used as a coordinate without scaling.
    const auto value = parse_number(value_text, 0.0f, 1.0f);
    if (!value) {
        return CommandOutcome::refused("VALUE must be a number from 0 to 1, such as 0.25");
    }
    const auto [object, outcome] = control_named<ui::Slider>(scene, name, "a slider");
    if (object == nullptr) {
        return outcome;
    }
    // Decides which axis carries the value: 0.25 aims at (0.25, 0.5) on a horizontal slider and at
    // (0.5, 0.25) on one that runs from bottom to top. The other axis stays in the middle.
    const bool upright = object->get_component<ui::Slider>()->direction == ui::SliderDirection::BottomToTop;
    ui::DesktopPointer& pointer = *scene.pointer;
    if (!pointer.aim_at(object->name(),
                        upright ? engine::Vector2{0.5f, *value} : engine::Vector2{*value, 0.5f})) {
        return CommandOutcome::refused(text::quoted(object->name()) + " cannot be reached");
    }
    // The press and the release are processed separately, so that the slider sees the button go
    // down at the aimed point before it comes up again.
    pointer.set_pressed(true);
    scene.events->process(pointer);
    pointer.set_pressed(false);
    scene.events->process(pointer);
    pointer.aim_nowhere();
    return CommandOutcome::done();
}

// The position is reached by dragging the content, not by assigning it, so the view moves as it
// does under a user's hand. A view whose content fits has nothing to move and counts as done.
CommandOutcome scroll(const MenuScene& scene, const std::string& name, const std::string& position_text) {
    if (auto refused = refused_behind_dialog(scene)) {
        return *refused;
    }
    const auto target = parse_number(position_text, 0.0f, 1.0f);
    if (!target) {
        return CommandOutcome::refused("POSITION must be a number from 0 (bottom) to 1 (top)");
    }
    const auto [object, outcome] = control_named<ui::ScrollView>(scene, name, "a scroll view");
    if (object == nullptr) {
        return outcome;
    }
    return drag_to(scene, *object->get_component<ui::ScrollView>(), *target);
}

// Holds a function instead of a finished room, so each choice builds a new one and no change
// carries over from an earlier choice. The lambdas below capture nothing, which is what lets them
// convert to a plain function pointer.
struct RoomChoice {
    const char* name;
    const char* description;
    xr::SimulatedRoom (*make)();
};

// The lookup and its refusal take their names from this table, but the help text of the "room"
// command lists them by hand and has to be changed along with it. Each variant starts from the
// standard room and alters a single property.
const RoomChoice kRooms[] = {
    {"standard", "a 4 m floor, a platform, four walls and a ceiling",
     [] { return xr::SimulatedRoom::standard(); }},
    {"empty", "no planes: a scan finds nothing",
     [] {
         auto room = xr::SimulatedRoom::standard();
         room.planes.clear();
         return room;
     }},
    {"failing", "the standard room, but a scan fails",
     [] {
         auto room = xr::SimulatedRoom::standard();
         room.outcome = xr::PlaneDetectionState::Error;
         return room;
     }},
    {"unsupported", "a headset without plane detection",
     [] {
         auto room = xr::SimulatedRoom::standard();
         room.extension_available = false;
         return room;
     }},
};

// Names must match exactly, case included. The list of names grows during the search and is
// complete only when nothing matched, which is when the refusal needs it.
CommandOutcome choose_room(const std::string& name, std::ostream& out) {
    std::string names;
    for (const auto& room : kRooms) {
        if (name == room.name) {
            xr::set_simulated_room(room.make());
            out << "Room " << text::quoted(room.name) << ": " << room.description << ".\n";
            return CommandOutcome::done();
        }
        // The std::string is needed: without it this would add two character pointers, which does
        // not compile.
        names += names.empty() ? room.name : std::string(", ") + room.name;
    }
    return CommandOutcome::refused("no room " + text::quoted(name) + "; the rooms are " + names);
}

using CommandRun = std::function<CommandOutcome(const CommandArguments&)>;

// A command that presses through the pointer: while the scene takes no presses (a session has the
// display) it is refused in one line and nothing is pressed.
CommandRun pressing(const MenuScene* scene, CommandRun run) {
    // The check sits inside the returned function, so it is made each time the command runs. Made
    // at registration, it would miss a session that starts later. The scene is held by pointer and
    // has to outlive the command.
    return [scene, run = std::move(run)](const CommandArguments& args) {
        if (const auto& reason = scene->events->presses_held()) {
            return CommandOutcome::refused(*reason + "; the menu takes no presses until it ends");
        }
        return run(args);
    };
}

}  // namespace

// Handlers index their arguments directly, so they rely on the console to deliver as many as the
// usage string names; "NAME..." has to arrive as one argument, spaces included. Commands that
// press are wrapped in pressing(); the others still work while a session holds the presses.
void add_scene_commands(Console& console, engine::Player& player, const MenuScene& scene) {
    auto& announcer = player.create_object("Console Announcer").add_component<SceneAnnouncer>();
    announcer.watch(scene, console.out());

    auto& table = console.commands();
    std::ostream& out = console.out();
    // Handlers run after this function has returned, so they copy this pointer. The scene itself
    // is not copied, and they see its state at the time of the command.
    const MenuScene* s = &scene;
    table.add({"show", "", "the visible page, the dialog, toasts and the keyboard",
               [s, &out](const CommandArguments&) {
                   print_scene(*s, out);
                   return CommandOutcome::done();
               }});
    table.add({"tab", "NAME...",
               "show a page by pressing its tab, named as it shows (\"show\" lists the tabs)",
               pressing(s, [s](const CommandArguments& args) { return tab(*s, args[0]); })});
    table.add({"press", "NAME...",
               "press a button or toggle, the open dialog's button by its text, or a list item's button as "
               "\"history N connect\"",
               pressing(s, [s](const CommandArguments& args) { return press(*s, args[0]); })});
    table.add({"select", "NAME...",
               "select a text field, or a list item's as \"bookmarks N label\": it takes the focus and "
               "the keyboard comes up",
               pressing(s, [s](const CommandArguments& args) { return select(*s, args[0]); })});
    table.add({"type", "TEXT...",
               "type on the keyboard into the selected field (\"type enter\", \"type backspace\")",
               pressing(s, [s](const CommandArguments& args) { return type(*s, args[0], true); })});
    table.add({"slide", "NAME VALUE", "move a slider to VALUE, from 0 to 1",
               pressing(s, [s](const CommandArguments& args) { return slide(*s, args[0], args[1]); })});
    table.add({"scroll", "NAME POSITION", "scroll a list to POSITION, from 0 (bottom) to 1 (top)",
               pressing(s, [s](const CommandArguments& args) { return scroll(*s, args[0], args[1]); })});
    table.add({"look", "YAW PITCH", "turn the head: degrees right of ahead, degrees down",
               [s](const CommandArguments& args) {
                   // Both angles are parsed before either is applied, so a bad PITCH does not
                   // leave the head turned by YAW alone. The refusal names 90 degrees in fixed
                   // words, which have to follow any change to kMaxPitch.
                   const auto yaw = parse_number(args[0], -360.0f, 360.0f);
                   const auto pitch =
                       parse_number(args[1], -xr::SimulatedHead::kMaxPitch, xr::SimulatedHead::kMaxPitch);
                   if (!yaw || !pitch) {
                       return CommandOutcome::refused(
                           "YAW must be from -360 to 360 and PITCH from -90 to 90 degrees");
                   }
                   s->rig.head->set_yaw(*yaw);
                   s->rig.head->set_pitch(*pitch);
                   return CommandOutcome::done();
               }});
    // The start point in the help text repeats the eye height that the rig gives the simulated
    // head, so a change there is needed here too.
    table.add({"move", "X Y Z", "move the head to a point, in metres (eyes start at 0 1.6 0)",
               [s](const CommandArguments& args) {
                   const auto point = parse_point(args, 0);
                   if (!point) {
                       return CommandOutcome::refused(
                           "X, Y and Z must be numbers of metres from -100 to 100");
                   }
                   s->rig.head->set_position(*point);
                   return CommandOutcome::done();
               }});
    table.add({"aim", "HAND X Y Z", "point the left or right hand's ray at a point, in metres",
               [s](const CommandArguments& args) {
                   xr::RayInteractor* ray = hand_ray(*s, args[0]);
                   if (ray == nullptr) {
                       return CommandOutcome::refused("HAND must be left or right");
                   }
                   const auto point = parse_point(args, 1);
                   if (!point) {
                       return CommandOutcome::refused(
                           "X, Y and Z must be numbers of metres from -100 to 100");
                   }
                   auto& transform = ray->transform();
                   // Taken from the ray's present position in the world, so the aim holds for
                   // where the hand is now. From (0.2, 1.3, 0.2) to the point (0.2, 1.3, 2.2) it
                   // is (0, 0, 2), normalized below to (0, 0, 1).
                   const engine::Vector3 direction = *point - transform.position();
                   // Under a millimetre there is no usable direction: normalizing a zero vector
                   // divides by zero and would give the ray an invalid rotation.
                   if (glm::length(direction) < 1e-3f) {
                       return CommandOutcome::refused("the hand is at that point; aim it at another");
                   }
                   transform.set_rotation(engine::look_rotation(glm::normalize(direction), engine::kUp));
                   return CommandOutcome::done();
               }});
    // Wrapped in pressing() although it works through the hand's ray and not the desktop pointer,
    // so a session that holds the presses refuses it as well.
    table.add({"trigger", "HAND",
               "press and release the left or right hand's select (pinch or trigger) on what its ray meets",
               pressing(s, [s](const CommandArguments& args) { return trigger_hand(*s, args[0]); })});
    table.add({"legend", "WHICH", "show or hide the legend of the desktop's input controls: show or hide",
               [s, &out](const CommandArguments& args) {
                   if (args[0] != "show" && args[0] != "hide") {
                       return CommandOutcome::refused("say show or hide");
                   }
                   // Matters beyond the display: while the legend is up, find_on_page searches it
                   // too, so its controls can be named in "press".
                   s->input.simulator->set_legend_visible(args[0] == "show");
                   out << "Input legend: " << (args[0] == "show" ? "shown" : "hidden") << ".\n";
                   return CommandOutcome::done();
               }});
    table.add({"hands", "WHICH",
               "simulate the hands as tracked hands, as motion controllers, or not at all: hand, controller "
               "or off",
               [s, &out](const CommandArguments& args) {
                   using Mode = xr::ControllerSimulationMode;
                   // The accepted words come from hands_word, the same function that words the
                   // reply, so the two cannot drift apart. Only the help and the refusal list them
                   // by hand.
                   for (const Mode mode : {Mode::ArticulatedHand, Mode::MotionController, Mode::Disabled}) {
                       if (args[0] == hands_word(mode)) {
                           s->input.simulator->set_controller_simulation_mode(mode);
                           out << "Hands: " << hands_word(mode) << ".\n";
                           return CommandOutcome::done();
                       }
                   }
                   return CommandOutcome::refused("say hand, controller or off");
               }});
    table.add({"focus", "WHICH",
               "the application goes to the background and loses the focus, or comes back: lost or back",
               [&player, &out](const CommandArguments& args) {
                   // Any other word is refused here, so the else branch below can only mean
                   // "back".
                   if (args[0] != "lost" && args[0] != "back") {
                       return CommandOutcome::refused("say lost or back");
                   }
                   // As the host does: focus goes before the pause, and comes back after it.
                   if (args[0] == "lost") {
                       player.set_focus(false);
                       player.set_pause(true);
                       out << "Focus lost: the application is in the background.\n";
                   } else {
                       player.set_pause(false);
                       player.set_focus(true);
                       out << "Focus back: the application is in the foreground.\n";
                   }
                   return CommandOutcome::done();
               }});
    table.add({"room", "NAME", "choose the room the headset sees: standard, empty, failing, unsupported",
               [&out](const CommandArguments& args) { return choose_room(args[0], out); }});
    table.add({"wait", "dialog [SECONDS]", "let the scene run until a dialog shows, at most SECONDS (10)",
               [s, &console](const CommandArguments& args) {
                   // The arguments hold at most the SECONDS: the first one is parsed as a number,
                   // so the word "dialog" from the usage must not be among them.
                   double seconds = kDialogWaitSeconds;
                   if (!args.empty()) {
                       const auto given = parse_wait_seconds(args[0]);
                       if (!given) {
                           return CommandOutcome::refused(kWaitSecondsRefusal);
                       }
                       seconds = *given;
                   }
                   // False means that the time ran out with no dialog showing. The {:g} in the
                   // message drops needless zeros, so the default reads "10 seconds" and 2.5 stays
                   // "2.5".
                   if (!console.pacer().run_until(seconds, [s] { return !shown_dialogs(*s).empty(); })) {
                       return CommandOutcome::refused(fmt::format("no dialog within {:g} seconds", seconds));
                   }
                   return CommandOutcome::done();
               }});
}

// Follows the same path as the "press" command, open dialogs and list items included. The
// presses_held() check belongs to the console's wrapper and is not made here.
CommandOutcome press_control(const MenuScene& scene, const std::string& name) {
    return press(scene, name);
}

// Takes what the "select" command takes: a field's name or a list item's field such as "bookmarks
// 1 label".
CommandOutcome select_field(const MenuScene& scene, const std::string& name) {
    return select(scene, name);
}

// Every text is typed as it stands, even "enter" and "backspace"; press_enter is the way to the
// Enter key.
CommandOutcome type_text(const MenuScene& scene, const std::string& text) {
    return type(scene, text, false);
}

// Still needs a selected field and no open dialog, because type() checks both before it looks at
// the text.
CommandOutcome press_enter(const MenuScene& scene) {
    return type(scene, "enter", true);
}

}  // namespace app
