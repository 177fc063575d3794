// The UI event system: runs every pointer through hit tests each frame (hover, press, drag, release,
// click on interactables) and keeps the selection, which also carries the keyboard focus.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace ui {

class Pointer;

class EventSystem : public engine::MonoBehaviour {
  public:
    ~EventSystem() override;

    // The event system in use: the last one created that still exists; null when there is none.
    static EventSystem* current();

    engine::GameObject* current_selected_game_object() const { return selected_.get(); }
    // Moves the selection: the interactables of the old object hear that they are deselected, then those
    // of the new one that they are selected. Nothing when the object is already selected.
    void set_selected_game_object(engine::GameObject* object);

    // One pointer's step of the pipeline, now: cast, hover enter and exit, press, drag, release, click.
    // The frame runs it for every active pointer; a desktop pointer may also run it at once.
    void process(Pointer& pointer);

    // While presses are held (another program has the display), pointers still hover, but a press
    // presses nothing and a press under way lets go without a click. The reason says why, for those
    // who drive the pointers.
    void hold_presses(std::string reason) { presses_held_ = std::move(reason); }
    void release_presses() { presses_held_.reset(); }
    const std::optional<std::string>& presses_held() const { return presses_held_; }

    // A pointer that went away (disabled or destroyed): what it hovered is exited and what it held is
    // released without a click. Needs no event system.
    static void cancel(Pointer& pointer);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::GameObject> selected_;
    std::optional<std::string> presses_held_;
};

}  // namespace ui
