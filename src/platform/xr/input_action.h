// Input actions: a named action bound to a control. Pressing the control starts an enabled action,
// releasing it cancels it; disabling a started action cancels it too. Enabling while the control is held
// raises nothing (a button action does not look at the control's state when enabled), but the action then
// reads as pressed. The desktop's simulated input drives the controls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/event.h"

namespace xr {

class InputAction;

struct InputActionCallbackContext {
    InputAction* action = nullptr;
};

class InputAction {
  public:
    explicit InputAction(std::string name = {}) : name_(std::move(name)) {}
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }

    void enable() { enabled_ = true; }
    void disable();
    bool enabled() const { return enabled_; }

    // The bound control.
    void press();
    void release();
    // Whether the control is held, as an enabled action sees it.
    bool is_pressed() const { return enabled_ && control_held_; }
    bool in_progress() const { return in_progress_; }

    engine::Event<const InputActionCallbackContext&> started;
    engine::Event<const InputActionCallbackContext&> cancelled;

  private:
    void cancel();

    std::string name_;
    bool enabled_ = false;
    bool control_held_ = false;
    bool in_progress_ = false;
};

// A set of actions a scene refers to; the actions are shared with the references into it.
class InputActionAsset {
  public:
    std::shared_ptr<InputAction> add_action(std::string name);
    // Null when the asset has no action of that name.
    std::shared_ptr<InputAction> find_action(const std::string& name) const;
    void enable();
    void disable();

  private:
    std::vector<std::shared_ptr<InputAction>> actions_;
};

// A reference to one action of an asset; its action may be missing.
class InputActionReference {
  public:
    explicit InputActionReference(std::shared_ptr<InputAction> action = nullptr)
        : action_(std::move(action)) {}
    const std::shared_ptr<InputAction>& action() const { return action_; }

  private:
    std::shared_ptr<InputAction> action_;
};

// A scene value that holds an action either directly or through a reference to an asset's action.
class InputActionProperty {
  public:
    InputActionProperty() = default;
    static InputActionProperty direct(std::shared_ptr<InputAction> action);
    static InputActionProperty by_reference(std::shared_ptr<InputActionReference> reference);

    // Null when the property holds no action (or its reference leads to none).
    InputAction* action() const;
    // True when an action is held directly; the owner of such an action enables and disables it.
    bool holds_directly() const { return !use_reference_ && action_ != nullptr; }

  private:
    bool use_reference_ = false;
    std::shared_ptr<InputAction> action_;
    std::shared_ptr<InputActionReference> reference_;
};

}  // namespace xr
