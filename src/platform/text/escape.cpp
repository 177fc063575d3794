#include "platform/text/escape.h"

#include <cstdio>

namespace text {

namespace {

enum class Form { Lines, Inline, Quoted };

// An ASCII byte that is written as itself in this form; anything else is looked at as a code point.
bool passes(char byte, Form form) {
    if (byte == '\n' || byte == '\t' || byte == '\\') {
        return form == Form::Lines;
    }
    if (byte == '"') {
        return form != Form::Quoted;
    }
    return byte >= 0x20 && byte < 0x7F;
}

void append_code(std::string& out, const char* format, unsigned value) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, format, value);
    out += escaped;
}

// A piece that `passes` did not let through.
void append_piece(std::string& out, const utf8::CodePoint& piece) {
    if (!piece.valid) {
        for (const char byte : piece.bytes) {
            append_code(out, "\\x%02x", static_cast<unsigned char>(byte));
        }
        return;
    }
    const char32_t c = piece.value;
    if (c == '\n') {
        out += "\\n";
    } else if (c == '\r') {
        out += "\\r";
    } else if (c == '\t') {
        out += "\\t";
    } else if (c == '\\' || c == '"') {
        out += '\\';
        out += static_cast<char>(c);
    } else if (acts_on_display(piece)) {
        append_code(out, c < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c));
    } else {
        out += piece.bytes;
    }
}

std::string escape(std::string_view text, Form form) {
    std::string out;
    out.reserve(text.size() + (form == Form::Quoted ? 2 : 0));
    for (std::size_t at = 0; at < text.size();) {
        // Plain ASCII, most of any text, is copied a run at a time.
        std::size_t end = at;
        while (end < text.size() && passes(text[end], form)) {
            ++end;
        }
        out.append(text, at, end - at);
        if (end == text.size()) {
            break;
        }
        const utf8::CodePoint piece = utf8::decode_at(text, end);
        append_piece(out, piece);
        at = end + piece.bytes.size();
    }
    return out;
}

}  // namespace

bool acts_on_display(const utf8::CodePoint& piece) {
    const char32_t c = piece.value;
    return utf8::is_control(piece) ||
           (piece.valid &&
            ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029));
}

std::string escape_lines(std::string_view text) {
    return escape(text, Form::Lines);
}

std::string escape_inline(std::string_view text) {
    return escape(text, Form::Inline);
}

std::string quoted(std::string_view text) {
    return '"' + escape(text, Form::Quoted) + '"';
}

}  // namespace text
