/*
 * Reads typed addresses and ports as values, with an empty optional for text that does not fit.
 */
#include "frontend/managers/ip_address_text.h"

#include "platform/text/number.h"
#include "runtime/client/signaling/server_address.h"

namespace tevrin {

bool IsIPAddressText(std::string_view text) {
    return ParseServerAddress(text).has_value();
}

std::optional<std::uint32_t> ParsePort(std::string_view text) {
    return text::parse_integer<std::uint32_t>(text::lenient_number(text), kLowestUsablePort,
                                              kHighestUsablePort);
}

std::optional<std::pair<std::string, std::uint32_t>> SplitAddressAndPort(std::string_view text) {
    // The first colon cuts, so an IPv6 text such as "::1" leaves ":1" as its port and gives none.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto port = text::parse_integer<std::uint32_t>(text::lenient_number(text.substr(colon + 1)));
    if (!port) {
        return std::nullopt;
    }
    // The address half is not checked: ":80" gives an empty address with port 80.
    return std::make_pair(std::string(text.substr(0, colon)), *port);
}

}  // namespace tevrin
