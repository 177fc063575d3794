// One entry of the input legend: an action's label, its binding's label and its icon, coloured as active
// or inactive.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/ui/color_block.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/xr/input_action.h"

namespace tevrin {

class BindingVisualController : public engine::MonoBehaviour {
  public:
    // Stored only; the entry's texts are scene data.
    std::shared_ptr<xr::InputAction> _visualizedAction;

    // Scene values; only the normal and the disabled colour are used.
    ui::ColorBlock _visualizationColors;
    engine::Ref<ui::TextLabel> ActionNameText;
    engine::Ref<ui::TextLabel> BindingText;
    engine::Ref<ui::Image> ActionIcon;

    void UpdateAction(std::shared_ptr<xr::InputAction> inputAction) {
        _visualizedAction = std::move(inputAction);
    }
    void SetControllsActive(bool active);
};

}  // namespace tevrin
