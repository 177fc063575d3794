// Address texts: whether a text is an IP address (IPv4 in dotted decimal, or IPv6; the session's own parser),
// "host:port" texts cut at their colons, and the ports a session can use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevrin {

bool IsIPAddressText(std::string_view text);

// The ports a session can connect to: 0 and anything above 16 bits can never be reached.
constexpr bool IsUsablePort(std::uint64_t port) {
    return port >= 1 && port <= 65535;
}

// A typed port as a value: the decimal number (blanks around it and a leading plus allowed) when it is a
// usable port; none for anything else.
std::optional<std::uint32_t> ParsePort(std::string_view text);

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

}  // namespace tevrin
