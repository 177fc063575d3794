// What the two inline editors of the list items share: switching their groups and the address field's
// "address:port" text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace tevrin::list_item_editor {

// Nothing when the scene left the group unset.
inline void SetShown(const engine::Ref<engine::GameObject>& group, bool shown) {
    if (engine::GameObject* object = group.get()) {
        object->set_active(shown);
    }
}

// "{0}:{1}" with the address and the decimal port.
inline std::string AddressFieldText(const std::string& address, std::uint32_t port) {
    return address + ":" + std::to_string(port);
}

}  // namespace tevrin::list_item_editor
