#include "frontend/legend/binding_visual_controller.h"

namespace tevrin {

void BindingVisualController::SetControllsActive(bool active) {
    const engine::Color color =
        active ? _visualizationColors.normal_color : _visualizationColors.disabled_color;
    // The two texts are always part of an entry; only the icon is optional. A scene that lacks one of
    // them still gets the rest coloured.
    for (const auto& text : {ActionNameText, BindingText}) {
        if (text) {
            text->color = color;
        }
    }
    if (ActionIcon) {
        ActionIcon->color = color;
    }
}

}  // namespace tevrin
