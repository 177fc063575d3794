// The platform's IP address parser: whether a text is an IPv4 (dotted decimal) or an IPv6 address.
#pragma once

#include <string_view>

namespace tevrin {

bool IsIPAddressText(std::string_view text);

}  // namespace tevrin
