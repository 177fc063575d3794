#include "frontend/managers/ip_address_text.h"

#include "platform/text/number.h"
#include "runtime/client/signaling/server_address.h"

namespace tevrin {

bool IsIPAddressText(std::string_view text) {
    return ParseServerAddress(text).has_value();
}

std::optional<std::uint32_t> ParsePort(std::string_view text) {
    return text::parse_integer<std::uint32_t>(text::lenient_number(text), 1, 65535);
}

}  // namespace tevrin
