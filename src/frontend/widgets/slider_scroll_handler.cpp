/*
 * Couples the two controls through their change signals: Start connects both, and each handler
 * copies its value to the other side under a shared flag. Update works apart from that, comparing
 * the two heights every frame and switching the slider's object only when its state is wrong.
 */
#include "frontend/widgets/slider_scroll_handler.h"

#include "platform/engine/game_object.h"

namespace tevrin {

namespace {
// Holds the flag up for one sync, also when a listener throws.
class SyncScope {
  public:
    explicit SyncScope(bool& flag) : flag_(flag) { flag_ = true; }
    SyncScope(const SyncScope&) = delete;
    SyncScope& operator=(const SyncScope&) = delete;
    ~SyncScope() { flag_ = false; }

  private:
    bool& flag_;
};
}  // namespace

void SliderScrollHandler::ChangeSliderEnabeled(bool enable) {
    if (_slider) {
        _slider->game_object().set_active(enable);
    }
}

void SliderScrollHandler::Start() {
    if (_slider) {
        own(_slider->value_updated.connect([this](float value) { OnSliderValueUpdated(value); }));
    }
    if (_scrollView) {
        own(_scrollView->value_changed.connect(
            [this](engine::Vector2 position) { OnScrollValueChanged(position); }));
    }
}

void SliderScrollHandler::Update() {
    if (!_slider || !_collectionParent || !_pageParent) {
        return;
    }
    // Equal heights count as fitting: a 600 high list in a 600 high page hides the slider.
    const bool taller = _collectionParent->height() > _pageParent->height();
    const bool shown = _slider->is_active_and_enabled();
    if (taller && !shown) {
        ChangeSliderEnabeled(true);
    } else if (!taller && shown) {
        ChangeSliderEnabeled(false);
    }
}

void SliderScrollHandler::OnSliderValueUpdated(float value) {
    if (_syncing || !_scrollView) {
        return;
    }
    // Moving the scroll view can raise its own change signal; while the flag is up
    // OnScrollValueChanged returns at once, so the value is not written back to the slider.
    const SyncScope scope(_syncing);
    _scrollView->set_vertical_normalized_position(value);
}

void SliderScrollHandler::OnScrollValueChanged(engine::Vector2 position) {
    if (_syncing || !_slider) {
        return;
    }
    const SyncScope scope(_syncing);
    _slider->set_value(position.y);
}

}  // namespace tevrin
