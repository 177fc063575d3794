/*
 * Deactivates the game object that carries the component, so animation and panel disappear
 * together.
 */
#include "runtime/gui/deactivate_animation.h"

#include "platform/engine/game_object.h"

namespace tevrin {

void DeactivateAnimation::Deactivate() {
    game_object().set_active(false);
}

}  // namespace tevrin
