// Whole-text JSON checks. nlohmann's reader takes a NUL byte for the end of its input, so a text with
// valid JSON before a NUL would pass although the rest is never read; a JSON text holds no raw NUL.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Bounds for reading JSON that came from outside: a document larger or deeper than the client ever writes
// is refused before any of it is built, so hostile nesting cannot make the reader's memory explode.
struct JsonLimits {
    std::size_t max_bytes = 0;
    std::size_t max_depth = 0;  // a value at the top that is an object or an array has depth 1
};

// Whether all of `text` is one JSON value.
bool is_json_text(std::string_view text);

// All of `text` as JSON; a discarded value (is_discarded()) when any of it is not, or when it exceeds
// `limits`. `why`, when given, then says what was wrong.
nlohmann::json parse_json_text(std::string_view text, JsonLimits limits, std::string* why = nullptr);

}  // namespace engine
