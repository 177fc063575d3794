// What stands between the desktop pointer and the control it is about to press.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/ui/desktop_pointer.h"

namespace app {

// Aims the pointer at the target and looks at what its ray meets first: the topmost object that belongs
// to (such as the keyboard) when that is something in front of the target, else none. The pointer is
// left aiming nowhere.
const engine::GameObject* cover_in_front(ui::DesktopPointer& pointer, engine::GameObject& target);

}  // namespace app
