#include "runtime/gui/text_case.h"

#include "platform/text/utf8.h"

namespace tevrin {
namespace {

// Latin-1 letters are U+00C0..U+00FE; lower case is upper case + 0x20, except the signs at U+00D7 and
// U+00F7, and U+00DF (sharp s) has no one-letter capital.
bool is_upper(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

bool is_lower(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}

std::string ChangeCase(std::string_view text, bool upper) {
    std::string out;
    out.reserve(text.size());
    for (const text::utf8::CodePoint& piece : text::utf8::decode(text)) {
        if (piece.valid && upper && is_lower(piece.value)) {
            out += text::utf8::encode(piece.value - 0x20);
        } else if (piece.valid && !upper && is_upper(piece.value)) {
            out += text::utf8::encode(piece.value + 0x20);
        } else {
            out += piece.bytes;
        }
    }
    return out;
}

}  // namespace

std::string ToUpperText(std::string_view text) {
    return ChangeCase(text, true);
}

std::string ToLowerText(std::string_view text) {
    return ChangeCase(text, false);
}

}  // namespace tevrin
