// The keyboard holder: names the keyboard every text field binds to and places it in front of the user.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace tevrin {

class KeyboardManager;

class TevrinVirtualKeyboard : public engine::MonoBehaviour {
  public:
    // The holder created last; empty once that holder is gone.
    static TevrinVirtualKeyboard* Instance();

    // Scene values.
    engine::Ref<tevrin::KeyboardManager> KeyboardManager;  // not read by the system
    engine::Ref<tevrin::KeyboardManager> CurrentKeyboardManager;
    float _offset = 0.5f;                                // metres in front of the camera
    float _offsetYaxis = 0.25f;                          // metres below that point
    engine::Ref<engine::GameObject> _spawningTransform;  // a fixed place instead of the camera-relative one

    // Null without a current keyboard.
    engine::Transform* CurrentKeyboardTransform() const;

    // Puts the keyboard in front of the user, upright and facing the way the user looks.
    void UpdatePosition();

    void Awake() override;
};

}  // namespace tevrin
