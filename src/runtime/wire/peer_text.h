// Texts the server chose, made safe to put inside a log line: a control character (C0, DEL or C1) is
// written as an escape, so a peer can neither break a line in two nor forge a line of its own.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tevrin {

inline std::string EscapePeerText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // C1 controls arrive UTF-8 encoded as C2 80 to C2 9F.
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F || c1) {
            const unsigned code = c1 ? static_cast<unsigned char>(text[++i]) : byte;
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, c1 ? "\\u%04X" : "\\x%02X", code);
            out += escaped;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

}  // namespace tevrin
