// The UI event system's selection: which scene object the pointer or keyboard last selected.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace ui {

class EventSystem : public engine::Behaviour {
  public:
    ~EventSystem() override;

    // The event system in use: the last one created that still exists; null when there is none.
    static EventSystem* current();

    engine::GameObject* current_selected_game_object() const { return selected_.get(); }
    void set_selected_game_object(engine::GameObject* object) { selected_ = object; }

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::GameObject> selected_;
};

}  // namespace ui
