#include "platform/engine/component_call.h"

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace engine::detail {

std::string component_call_name(std::string_view what, const Component& component) {
    // A component destroyed by its own call may have outlived its object.
    if (component.destroyed()) {
        return std::string(what) + " of a destroyed component";
    }
    return std::string(what) + " on \"" + component.game_object().name() + "\"";
}

}  // namespace engine::detail
