// What the two inline editors of the list items share: switching their groups, the address field's
// "address:port" text and splitting it at its colons.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The parts between the colons, empty ones kept; a text without a colon is one part.
inline std::vector<std::string> SplitAtColons(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':', start)) {
        parts.emplace_back(text.substr(start, colon - start));
        start = colon + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

}  // namespace tevrin::list_item_editor
