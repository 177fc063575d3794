// Upper- and lower-casing of UTF-8 key labels: ASCII and the Latin-1 letters, other characters as they are.
#pragma once

#include <string>
#include <string_view>

namespace tevrin {

std::string ToUpperText(std::string_view text);
std::string ToLowerText(std::string_view text);

}  // namespace tevrin
