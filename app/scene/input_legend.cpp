#include "scene/menu_scene.h"

namespace app {

InputLegend add_input_legend(engine::Player& player) {
    InputLegend legend;
    // The simulator comes first: the legend looks it up when it starts.
    legend.simulator = &player.create_object("Input Simulator").add_component<xr::InputSimulator>();
    engine::GameObject& object = player.create_object(names::kInputLegend);
    legend.legend = &object.add_component<tevrin::LegendUIController>();
    return legend;
}

}  // namespace app
