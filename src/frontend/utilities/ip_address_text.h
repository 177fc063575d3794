// Address texts: the platform's IP address parser (whether a text is an IPv4, dotted decimal, or an IPv6
// address), and "host:port" texts cut at their colons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tevrin {

bool IsIPAddressText(std::string_view text);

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
