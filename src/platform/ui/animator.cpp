#include "platform/ui/animator.h"

#include "platform/engine/time.h"

namespace ui {

void Animator::set_trigger(const std::string& trigger) {
    fired_.push_back(trigger);
    pending_.push_back(trigger);
}

void Animator::Update() {
    if (!pending_.empty()) {
        current_ = pending_.back();  // the last trigger of a frame wins
        pending_.clear();
        elapsed_ = 0.0f;
        ending_ = states_.contains(current_);
        return;
    }
    if (!ending_) {
        return;
    }
    elapsed_ += engine::Time::delta_time();
    const State& state = states_.at(current_);
    if (elapsed_ >= state.length) {
        ending_ = false;
        if (state.end_event) {
            state.end_event();
        }
    }
}

}  // namespace ui
