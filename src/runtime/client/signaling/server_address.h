// The one reading of a server's address as an IP address. The signaling client connects only to what it
// accepts, and the connection flow lets through only what it accepts, so an address that passes the
// flow can always be connected to.
#pragma once

#include <asio/ip/address.hpp>

#include <optional>
#include <string_view>

namespace tevrin {

// An IPv4 address in dotted decimal (four numbers 0 to 255, no leading zeros) or an IPv6 address; none
// for anything else, such as a host name, a port or the resolver's numeric shorthands ("12", "0x7f.1").
std::optional<asio::ip::address> ParseServerAddress(std::string_view text);

// True when ParseServerAddress accepts the text as an IPv4 address.
bool IsServerIPv4Address(std::string_view text);

}  // namespace tevrin
