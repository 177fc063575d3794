// The desktop's pointer: the console aims it at a control by name, and it casts at that control's
// centre from in front of it, so what stands in front still takes the hit, as it would for a hand. What
// stands behind the viewer's eyes (the main camera's) is not in front.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/pointer.h"

namespace ui {

class DesktopPointer : public Pointer {
  public:
    // Aims at the active object of that name; false (aiming nowhere) when there is none or it has no
    // rectangle or collider. The aim follows that object each frame.
    bool aim_at(const std::string& control);
    // Aims at a point of the control's rectangle instead of its centre: (0, 0) bottom left, (1, 1) top
    // right, as a hand would aim along a slider. Controls without a rectangle are aimed at their centre.
    bool aim_at(const std::string& control, engine::Vector2 point);
    // Aims at this very object, for controls that share their name with others (the tabs are named by
    // their index, as their pages are).
    bool aim_at(engine::GameObject& control);
    void aim_nowhere() {
        target_.clear();
        target_object_ = nullptr;
    }
    const std::string& target() const { return target_; }

    std::optional<engine::Ray> aim() const override;

    // Aims at the control and presses and releases there at once through the event system; false when
    // the control cannot be aimed at or no event system runs.
    bool click(const std::string& control);
    bool click(engine::GameObject& control);

    // How far in front of the control the ray starts, at most: no farther than the viewer's eyes.
    static constexpr float kStandOff = 1.0f;

  private:
    bool press_and_release();

    std::string target_;
    engine::Ref<engine::GameObject> target_object_;
    engine::Vector2 point_{0.5f, 0.5f};
};

}  // namespace ui
