/*
 * Writes the input legend and the state of the simulated hands as lines of text, only reading the
 * scene. The legend is reported from the outside in: whether it is up, whether its panel is
 * expanded, then each group of a fixed table with its entries. A hidden legend or a minimised
 * panel ends the report early, before the groups. When the legend or the simulator is absent, its
 * report prints nothing at all.
 */
#include "legend_report.h"

#include <array>
#include <ostream>
#include <string>

#include "frontend/legend/binding_visual_controller.h"
#include "platform/text/escape.h"

namespace app {

namespace {

using L = tevrin::LegendUIController;

// Pointers to members let print_group read the same things from each group of the legend. picture
// is null for a group without an image and must be tested before it is applied to a legend.
struct GroupFields {
    std::string L::*title;
    engine::Ref<engine::GameObject> L::*container;
    engine::Ref<ui::Image> L::*picture;
};

constexpr std::array<GroupFields, 4> kGroups{{
    {&L::_managerActionMapName, &L::_managerVisualsContainer, nullptr},
    {&L::_cameraActionMapName, &L::_cameraVisualsContainer, nullptr},
    {&L::_leftControllerActionMapName, &L::_leftControllerVisualsContainer, &L::_leftControllerVisual},
    {&L::_rightControllerActionMapName, &L::_rightControllerVisualsContainer, &L::_rightControllerVisual},
}};

std::string text_of(const engine::Ref<ui::TextLabel>& label) {
    return label ? label->text() : std::string{};
}

// An entry is greyed out while the simulator does not drive its control.
bool is_active(const tevrin::BindingVisualController& entry) {
    // The state is read from the colour of the action label, so the disabled colour must differ
    // from the others in use. An entry without that label counts as active.
    return !entry.ActionNameText || entry.ActionNameText->color != entry._visualizationColors.disabled_color;
}

std::string describe_picture(const ui::Image& image, const L& legend) {
    std::string text = "picture " + text::quoted(image.sprite() ? image.sprite()->name : std::string{});
    // A negative x scale flips the image left to right, so a scale of -1 adds "mirrored" after the
    // sprite's name.
    if (image.transform().local_scale().x < 0.0f) {
        text += " mirrored";
    }
    return text + (image.color == legend.DisabledVisualColor ? " greyed" : "");
}

void print_group(const L& legend, const GroupFields& fields, std::ostream& out) {
    const engine::GameObject* container = (legend.*fields.container).get();
    if (container == nullptr || !container->active_in_hierarchy()) {
        return;
    }
    out << "  group " << text::quoted(legend.*fields.title);
    if (fields.picture != nullptr) {
        if (const ui::Image* picture = (legend.*fields.picture).get()) {
            out << ": " << describe_picture(*picture, legend);
        }
    }
    out << "\n";
    for (const engine::GameObject* child : container->children()) {
        const auto* entry = child->get_component<tevrin::BindingVisualController>();
        // The entry's own flag is enough here, as the container was found active in the hierarchy
        // above.
        if (entry == nullptr || !child->active_self()) {
            continue;
        }
        out << "    " << text::quoted(text_of(entry->ActionNameText)) << " "
            << text::quoted(text_of(entry->BindingText)) << (is_active(*entry) ? " active" : " inactive")
            << "\n";
    }
}

}  // namespace

void print_input_legend(const MenuScene& scene, std::ostream& out) {
    const L* legend = scene.input.legend.get();
    if (legend == nullptr) {
        return;
    }
    const bool shown = legend->game_object().active_self();
    out << "Input legend: " << (shown ? "shown" : "hidden") << "\n";
    if (!shown) {
        return;
    }
    // Without a panel there is nothing to minimise, so the groups follow straight after the first
    // line.
    if (const tevrin::ExpandablePanel* panel = scene.input.panel.get()) {
        const std::string button =
            scene.input.toggle != nullptr ? text::quoted(scene.input.toggle->game_object().name()) : "none";
        if (!panel->IsExpanded()) {
            // The title falls back to empty quotes when either the minimised panel or a label
            // inside it is absent.
            const ui::TextLabel* title =
                panel->_minimizedPanel ? panel->_minimizedPanel->get_component_in_children<ui::TextLabel>()
                                       : nullptr;
            out << "  minimised: " << text::quoted(title != nullptr ? title->text() : std::string{})
                << "; button " << button << " expands it\n";
            return;
        }
        out << "  expanded; button " << button << " minimises it\n";
    }
    for (const GroupFields& fields : kGroups) {
        print_group(*legend, fields, out);
    }
}

const char* hands_word(xr::ControllerSimulationMode mode) {
    switch (mode) {
        case xr::ControllerSimulationMode::ArticulatedHand:
            return "hand";
        case xr::ControllerSimulationMode::MotionController:
            return "controller";
        case xr::ControllerSimulationMode::Disabled:
            // Leaves the switch for the return below, which also answers for a value that no case
            // names.
            break;
    }
    return "off";
}

void print_hands(const MenuScene& scene, std::ostream& out) {
    if (scene.input.simulator == nullptr) {
        return;
    }
    out << "Hands: " << hands_word(scene.input.simulator->controller_simulation_mode());
    const auto shown = [](const xr::RiggedHandMeshVisualizer* mesh) {
        // An absent mesh counts as hidden, the same as one that is there but not showing.
        return mesh != nullptr && mesh->showing() ? "shown" : "hidden";
    };
    const std::string left = shown(scene.rig.left_mesh.get());
    const std::string right = shown(scene.rig.right_mesh.get());
    // Equal states share one phrase: both shown gives "hand mesh shown", while a left mesh shown
    // and a right one hidden are named one by one.
    if (left == right) {
        out << "; hand mesh " << left << "\n";
    } else {
        out << "; left hand mesh " << left << ", right hand mesh " << right << "\n";
    }
}

}  // namespace app
