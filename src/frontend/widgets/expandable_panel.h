// A menu panel that switches between an expanded and a minimised form, with the toggle button's icon
// following the form. Scenes bind Toggled to the panel's button.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"

namespace tevrin {

class ExpandablePanel : public engine::MonoBehaviour {
  public:
    // Scene values.
    bool StartMinimized = true;
    bool IsToggle = false;  // whether the button icon is switched with the form
    engine::Ref<ui::Image> ButtonIcon;
    engine::Ref<engine::GameObject> _expandedPanel;
    std::shared_ptr<const ui::Sprite> _minimizeIcon;  // shown while expanded
    engine::Ref<engine::GameObject> _minimizedPanel;
    std::shared_ptr<const ui::Sprite> _expandIcon;  // shown while minimised

    bool IsExpanded() const { return _isExpanded; }

    void Expand();
    void Minimize();
    void Toggled();

    void Start() override;

  private:
    void ShowForm(bool expanded);

    bool _isExpanded = false;
};

}  // namespace tevrin
