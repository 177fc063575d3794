// Appends JSON values to a text in the compact form nlohmann's writer gives them, without building a
// document first: the history of many entries is written on the main thread at every change.
#pragma once

#include <string>
#include <string_view>

#include "platform/binding/value.h"

namespace tevrin::compact_json {

// `text` as a JSON string: quotes, backslashes and control characters escaped; text that is not valid
// UTF-8 goes through nlohmann's writer, which replaces what is invalid.
void AppendString(std::string& out, std::string_view text);

// A field value: true/false, a decimal number or a string. Throws std::invalid_argument for other kinds.
void AppendValue(std::string& out, const binding::Value& value);

}  // namespace tevrin::compact_json
