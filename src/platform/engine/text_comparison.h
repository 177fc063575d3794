// How two texts are compared: code point by code point (ordinal), or so with letter case ignored, as the
// platform's text search offers them.
#pragma once

#include <string_view>

namespace engine {

enum class StringComparison {
    Ordinal,
    // Each code point of UTF-8 text is compared by its simple upper-case form, for every script; bytes
    // that are not UTF-8 match only themselves.
    OrdinalIgnoreCase,
};

// Whether `value` occurs in `source` under the comparison; an empty value occurs in every text.
bool contains(std::string_view source, std::string_view value, StringComparison comparison);

}  // namespace engine
