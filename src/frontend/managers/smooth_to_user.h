// Glides the panel in front of the user, on the line of sight and turned to face away from the user
// about the vertical axis, when the application starts or comes back to the foreground.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace tevrin {

class PanelViewModeManager;

class SmoothToUser : public engine::MonoBehaviour {
  public:
    static constexpr float DEFAULT_DISTANCE = 1.5f;

    // Scene values, in seconds.
    float Duration = 0.6f;
    float Settle = 0.2f;

    void MoveNow();
    bool IsMoving() const { return static_cast<bool>(_co); }

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

  private:
    struct Target {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    Target ComputeTarget() const;
    float Distance() const;
    engine::Routine Move();

    engine::Ref<PanelViewModeManager> _viewModeManager;
    engine::Ref<engine::GameObject> _cam;
    engine::Coroutine _co;
};

}  // namespace tevrin
