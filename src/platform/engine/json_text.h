// Whole-text JSON checks. nlohmann's reader takes a NUL byte for the end of its input, so a text with
// valid JSON before a NUL would pass although the rest is never read; a JSON text holds no raw NUL.
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace engine {

// Whether all of `text` is one JSON value.
bool is_json_text(std::string_view text);

// All of `text` as JSON; a discarded value (is_discarded()) when any of it is not.
nlohmann::json parse_json_text(std::string_view text);

}  // namespace engine
