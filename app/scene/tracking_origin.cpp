// The tracking-origin enforcer: the menu works in floor coordinates (the floor is at height 0, where the
// alignment page places the origin), so every running input subsystem is kept on the floor origin and the
// rig adds no height of its own.
#include "scene/menu_scene.h"

namespace app {

tevrin::OriginEnforcer& add_origin_enforcer(engine::Player& player, const Rig& rig) {
    auto& object = player.create_object("Origin Enforcer", nullptr, false);
    auto& enforcer = object.add_component<tevrin::OriginEnforcer>();
    enforcer.DesiredMode = xr::TrackingOriginModeFlags::Floor;
    enforcer.Origin = rig.xr_rig;
    object.set_active(true);
    return enforcer;
}

}  // namespace app
