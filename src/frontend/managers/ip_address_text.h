// Address texts: whether a text is an IP address (IPv4 in dotted decimal, or IPv6; the session's own parser),
// "host:port" texts cut at their colon, and the ports a session can use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tevrin {

bool IsIPAddressText(std::string_view text);

// The ports a session can connect to: 0 and anything above 16 bits can never be reached.
inline constexpr std::uint32_t kLowestUsablePort = 1;
inline constexpr std::uint32_t kHighestUsablePort = 65535;
constexpr bool IsUsablePort(std::uint64_t port) {
    return port >= kLowestUsablePort && port <= kHighestUsablePort;
}

// A typed port as a value: the decimal number (blanks around it and a leading plus allowed) when it is a
// usable port; none for anything else.
std::optional<std::uint32_t> ParsePort(std::string_view text);

// A typed "address:port": the text before the first colon and the port after it read as a number (blanks
// around it and a leading plus allowed). 0 and numbers beyond 16 bits read too, for the caller to judge by
// IsUsablePort. None without a colon, or when what follows the colon is no number (a second colon
// included): then the text holds no port that could be kept.
std::optional<std::pair<std::string, std::uint32_t>> SplitAddressAndPort(std::string_view text);

}  // namespace tevrin
