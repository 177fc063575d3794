#include "frontend/managers/ip_address_text.h"

#include "platform/binding/value.h"
#include "runtime/client/signaling/server_address.h"

namespace tevrin {

bool IsIPAddressText(std::string_view text) {
    return ParseServerAddress(text).has_value();
}

std::optional<std::uint32_t> ParsePort(std::string_view text) {
    const std::optional<std::uint32_t> port = binding::parse_uint32(text);
    if (!port || !IsUsablePort(*port)) {
        return std::nullopt;
    }
    return port;
}

}  // namespace tevrin
