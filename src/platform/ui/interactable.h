// Something a pointer can hover and press: the event system calls the hooks, scenes and code listen to
// the events. Presses reach an interactable only through a pointer, never by calling it.
#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/physics.h"

namespace ui {

class Pointer;

// What the event system tells an interactable about one pointer.
struct PointerEvent {
    Pointer* pointer = nullptr;
    engine::Ray ray;
    std::optional<engine::RaycastHit> hit;  // the pointer's nearest hit this frame, on anything
};

class Interactable : public engine::MonoBehaviour {
  public:
    bool is_hovered() const { return hovers_ > 0; }
    bool is_selected() const { return selects_ > 0; }

    engine::Event<const PointerEvent&> hover_entered;
    engine::Event<const PointerEvent&> hover_exited;
    engine::Event<const PointerEvent&> select_entered;
    engine::Event<const PointerEvent&> select_exited;

  protected:
    // Each pointer's press, every frame it is held, and its release (`click`: released over the same
    // interactable it pressed). The base raises the events above.
    virtual void on_hover_entered(const PointerEvent& event);
    virtual void on_hover_exited(const PointerEvent& event);
    virtual void on_pressed(const PointerEvent& event);
    virtual void on_dragged(const PointerEvent& event);
    virtual void on_released(const PointerEvent& event, bool click);
    // Whether a press makes this object the event system's selection (text fields); pressing a button or
    // a key leaves the selection where it is, so typing on the keyboard keeps the field focused.
    virtual bool takes_selection() const { return false; }
    // The event system's selection moved to or away from this object.
    virtual void on_selected() {}
    virtual void on_deselected() {}

  private:
    friend class EventSystem;
    int hovers_ = 0;
    int selects_ = 0;
};

}  // namespace ui
