/*
 * Keeps apart whether a control is held and whether a started press is still open, and raises
 * started and cancelled from the second. Release and disable both end a press through cancel(),
 * which does nothing when none is open.
 */
#include "platform/xr/input_action.h"

#include <algorithm>

namespace xr {

void InputAction::disable() {
    // Cancels while the action still counts as enabled, so cancelled handlers see enabled() as
    // true.
    cancel();
    enabled_ = false;
}

void InputAction::press() {
    control_held_ = true;
    // A press while disabled is only remembered as held, and a repeated press during one in
    // progress raises nothing.
    if (enabled_ && !in_progress_) {
        in_progress_ = true;
        started.invoke(InputActionCallbackContext{this});
    }
}

void InputAction::release() {
    control_held_ = false;
    cancel();
}

void InputAction::cancel() {
    if (in_progress_) {
        // Cleared before the event, so a handler that calls release() or disable() does not raise
        // cancelled again.
        in_progress_ = false;
        cancelled.invoke(InputActionCallbackContext{this});
    }
}

std::shared_ptr<InputAction> InputActionAsset::add_action(std::string name) {
    return actions_.emplace_back(std::make_shared<InputAction>(std::move(name)));
}

std::shared_ptr<InputAction> InputActionAsset::find_action(const std::string& name) const {
    // Names are not checked when added; with duplicates the one added first is found.
    const auto it = std::find_if(actions_.begin(), actions_.end(),
                                 [&](const auto& action) { return action->name() == name; });
    return it == actions_.end() ? nullptr : *it;
}

void InputActionAsset::enable() {
    for (const auto& action : actions_) {
        action->enable();
    }
}

void InputActionAsset::disable() {
    for (const auto& action : actions_) {
        action->disable();
    }
}

InputActionProperty InputActionProperty::direct(std::shared_ptr<InputAction> action) {
    InputActionProperty property;
    property.action_ = std::move(action);
    return property;
}

InputActionProperty InputActionProperty::by_reference(std::shared_ptr<InputActionReference> reference) {
    InputActionProperty property;
    property.use_reference_ = true;
    property.reference_ = std::move(reference);
    return property;
}

InputAction* InputActionProperty::action() const {
    if (use_reference_) {
        return reference_ ? reference_->action().get() : nullptr;
    }
    return action_.get();
}

}  // namespace xr
