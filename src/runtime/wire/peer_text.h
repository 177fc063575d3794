// Texts the server chose, made safe to put inside a log line: a control character (C0, DEL or C1) is
// written as an escape, so a peer can neither break a line in two nor forge a line of its own.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/text/utf8.h"

namespace tevrin {

inline std::string EscapePeerText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const text::utf8::CodePoint& piece : text::utf8::decode(text)) {
        const char32_t code = piece.value;
        // C1 controls arrive UTF-8 encoded as C2 80 to C2 9F; a lone byte of that value is no control.
        const bool c1 = piece.valid && code >= 0x80 && code <= 0x9F;
        if (code == '\n') {
            out += "\\n";
        } else if (code == '\r') {
            out += "\\r";
        } else if (code == '\t') {
            out += "\\t";
        } else if (code == '\\') {
            out += "\\\\";
        } else if (code < 0x20 || code == 0x7F || c1) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, c1 ? "\\u%04X" : "\\x%02X", static_cast<unsigned>(code));
            out += escaped;
        } else {
            out += piece.bytes;
        }
    }
    return out;
}

}  // namespace tevrin
