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
        if (code == '\n') {
            out += "\\n";
        } else if (code == '\r') {
            out += "\\r";
        } else if (code == '\t') {
            out += "\\t";
        } else if (code == '\\') {
            out += "\\\\";
        } else if (text::utf8::is_control(piece)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, code < 0x80 ? "\\x%02X" : "\\u%04X",
                          static_cast<unsigned>(code));
            out += escaped;
        } else {
            out += piece.bytes;
        }
    }
    return out;
}

}  // namespace tevrin
