// An animator driven by triggers: each trigger starts the state of the same name, which may last a while
// and call an animation event when it ends.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace ui {

class Animator : public engine::Behaviour {
  public:
    struct State {
        float length = 0.0f;              // seconds
        std::function<void()> end_event;  // the animation event at the state's end; optional
    };

    // Scene values: the states a trigger can start.
    void add_state(const std::string& trigger, State state) { states_[trigger] = std::move(state); }

    // Fires a trigger: its state starts on the next update of an active animator. A trigger without a
    // state is still recorded.
    void set_trigger(const std::string& trigger);
    // Every trigger fired so far, oldest first.
    const std::vector<std::string>& fired_triggers() const { return fired_; }
    // The state last started, empty before any.
    const std::string& current_state() const { return current_; }

    void Update() override;

  private:
    std::map<std::string, State> states_;
    std::vector<std::string> fired_;
    std::vector<std::string> pending_;
    std::string current_;
    float elapsed_ = 0.0f;
    bool ending_ = false;  // the current state still has its end to reach
};

}  // namespace ui
