// A slider: a value from 0 to 1 along its rectangle, set by dragging a pointer along it.
#pragma once

#include "platform/engine/event.h"
#include "platform/ui/interactable.h"

namespace ui {

enum class SliderDirection { LeftToRight, BottomToTop };

class Slider : public Interactable {
  public:
    // Scene value.
    SliderDirection direction = SliderDirection::LeftToRight;

    float value() const { return value_; }
    // Clamped to [0, 1]; value_updated fires when the value changes.
    void set_value(float value);
    void set_value_without_notify(float value);

    engine::Event<float> value_updated;

  protected:
    // The value follows the point where the pointer's ray crosses the slider's rectangle plane.
    void on_pressed(const PointerEvent& event) override;
    void on_dragged(const PointerEvent& event) override;

  private:
    void follow(const PointerEvent& event);
    float value_ = 0.0f;
};

}  // namespace ui
