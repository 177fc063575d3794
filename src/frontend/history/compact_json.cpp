/*
 * Writes directly to the end of the caller's text, so a large document needs no intermediate tree.
 * AppendValue picks the form by the kind of the value and passes texts to AppendString, which
 * scans the bytes once and breaks its copying only at characters that need an escape.
 */
#include "frontend/history/compact_json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <stdexcept>

#include "platform/text/utf8.h"

namespace tevrin::compact_json {
namespace {

template <class Number>
void AppendNumber(std::string& out, Number number) {
    // Large enough for any 64-bit integer: the longest forms, 18446744073709551615 and
    // -9223372036854775808, take 20 characters, so the result needs no error check.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof(digits), number).ptr;
    out.append(digits, end);
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Remembers where this string begins, so that the fallback can cut off the opening quote and
    // all that followed; dump writes its own quotes.
    const std::size_t start = out.size();
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    out.push_back('"');
    // Runs that need no escape are copied whole.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = bytes[i];
        if (c >= 0x80) {
            const text::utf8::CodePoint piece = text::utf8::decode_at(text, i);
            if (!piece.valid) {
                // nlohmann's writer replaces what is not UTF-8; keep its exact form.
                out.resize(start);
                out += nlohmann::json(std::string(text))
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                return;
            }
            // The loop's own ++i takes the last step: a two-byte character adds 1 here. The run
            // stays open, so its bytes are copied unchanged later.
            i += piece.bytes.size() - 1;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        // For a"b the quote at i = 1 first flushes a, then run becomes 2, and the b is copied
        // after the loop.
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                out.append(escaped, sizeof(escaped));
            }
        }
    }
    out.append(text.data() + run, text.size() - run);
    out.push_back('"');
}

void AppendValue(std::string& out, const binding::Value& value) {
    if (const bool* flag = value.if_bool()) {
        out += *flag ? "true" : "false";
    } else if (const auto* u32 = value.if_uint32()) {
        AppendNumber(out, *u32);
    } else if (const auto* u64 = value.if_uint64()) {
        AppendNumber(out, *u64);
    } else if (const auto* i32 = value.if_int32()) {
        AppendNumber(out, *i32);
    } else if (const auto* i64 = value.if_int64()) {
        AppendNumber(out, *i64);
    } else if (const std::string* text = value.if_text()) {
        AppendString(out, *text);
    } else {
        // Thrown before this call has appended anything; what the caller wrote earlier remains in
        // out.
        throw std::invalid_argument(std::string("no compact JSON form for a value of kind ") +
                                    binding::to_string(value.kind()));
    }
}

}  // namespace tevrin::compact_json
