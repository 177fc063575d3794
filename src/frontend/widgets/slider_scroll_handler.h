// Keeps a list page's scroll slider in step with its scroll view, both ways, and shows the slider only
// while the list is taller than the page.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"

namespace tevrin {

class SliderScrollHandler : public engine::MonoBehaviour {
  public:
    // Scene values.
    engine::Ref<ui::Slider> _slider;
    engine::Ref<ui::Pointer> _pokeInteractorLeft;  // the hands' poke interactors; not read here
    engine::Ref<ui::Pointer> _pokeInteractorRight;
    engine::Ref<ui::RectTransform> _collectionParent;  // the list content
    engine::Ref<ui::RectTransform> _pageParent;        // the visible page
    engine::Ref<ui::ScrollView> _scrollView;

    // Shows or hides the slider's object.
    void ChangeSliderEnabeled(bool enable);

    void Start() override;
    void Update() override;

  private:
    void OnSliderValueUpdated(float value);
    void OnScrollValueChanged(engine::Vector2 position);

    // Set while one side is being moved to match the other, so its echo does not bounce back.
    bool _syncing = false;
};

}  // namespace tevrin
