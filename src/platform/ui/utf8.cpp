/*
 * Walks UTF-8 text one sequence at a time, with sequence_length setting the step for splitting,
 * counting and finding offsets, so the three agree on damaged text as well. encode goes the other
 * way, from a code point to its bytes.
 */
#include "platform/ui/utf8.h"

namespace ui::utf8 {

namespace {

bool continuation(char byte) {
    // Continuation bytes have 10 as their top two bits.
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// Bytes of the code point that begins at `at`: its lead byte and the continuation bytes it announces.
std::size_t sequence_length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t wanted = 1;
    if ((lead & 0xE0u) == 0xC0u) {
        wanted = 2;
    } else if ((lead & 0xF0u) == 0xE0u) {
        wanted = 3;
    } else if ((lead & 0xF8u) == 0xF0u) {
        wanted = 4;
    }
    std::size_t n = 1;
    // Stops at the end of the text or at the first byte that does not continue the sequence. The
    // result is at least 1, which keeps the callers' loops moving.
    while (n < wanted && at + n < text.size() && continuation(text[at + n])) {
        ++n;
    }
    return n;
}

}  // namespace

std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = sequence_length(text, at);
        // The pieces are views into the caller's bytes and are valid only as long as those are.
        out.push_back(text.substr(at, n));
        at += n;
    }
    return out;
}

int length(std::string_view text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); at += sequence_length(text, at)) {
        ++count;
    }
    return count;
}

std::size_t byte_offset(std::string_view text, int index) {
    std::size_t at = 0;
    // In "a€b", index 2 gives byte 4, past one byte and then three; a negative index gives 0.
    for (int i = 0; i < index && at < text.size(); ++i) {
        at += sequence_length(text, at);
    }
    return at;
}

std::string encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            return {};
        }
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace ui::utf8
