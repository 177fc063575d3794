// A pointer: a ray and a press state that the event system turns into hover, press, drag, release and
// click on interactables. Hands and controllers aim from their pose; the desktop aims at named controls.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/physics.h"
#include "platform/ui/interactable.h"

namespace ui {

// Every hit of the ray on enabled colliders and rectangle targets of active objects whose layer is in
// the mask, nearest first; where rectangles lie on one plane the innermost comes first.
std::vector<engine::RaycastHit> raycast_pointer(const engine::Ray& ray, float max_distance,
                                                engine::LayerMask mask);

class Pointer : public engine::MonoBehaviour {
  public:
    // Scene values.
    float max_distance = 10.0f;
    engine::LayerMask raycast_mask = engine::kAllLayers;

    // Where the pointer aims now; none when it aims nowhere.
    virtual std::optional<engine::Ray> aim() const = 0;

    // The select action (a pinch, a trigger, a mouse button); the event system reads it each frame.
    bool is_pressed() const { return pressed_; }
    void set_pressed(bool pressed) { pressed_ = pressed; }

    // The interactable the pointer holds pressed, if any.
    Interactable* pressed_target() const { return pressed_target_.get(); }

    // The enabled pointers on active objects, for the event system's frame.
    static std::vector<Pointer*> enabled() { return engine::enabled_set<Pointer>().snapshot(); }
    void OnEnable() override { engine::enabled_set<Pointer>().add(this); }
    // Lets go of what the pointer hovers and holds.
    void OnDisable() override;

  protected:
    // The hits of this frame's cast, nearest first.
    virtual void on_hits(const std::vector<engine::RaycastHit>& /*hits*/) {}

  private:
    friend class EventSystem;
    bool pressed_ = false;
    bool was_pressed_ = false;
    // Nearest first: the interactables on the hit object and its parents.
    std::vector<engine::Ref<Interactable>> hovered_;
    engine::Ref<Interactable> pressed_target_;
};

}  // namespace ui
