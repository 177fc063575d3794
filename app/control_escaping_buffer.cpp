#include "control_escaping_buffer.h"

#include <cstdio>

#include "platform/text/utf8.h"

namespace app {

ControlEscapingBuffer::~ControlEscapingBuffer() {
    // A sequence the text never finished is shown as its escaped bytes.
    write(held_);
    target_.pubsync();
}

void ControlEscapingBuffer::put(const char* text) {
    for (; *text != '\0'; ++text) {
        target_.sputc(*text);
    }
}

void ControlEscapingBuffer::write(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const text::utf8::CodePoint piece = text::utf8::decode_at(text, at);
        at += piece.bytes.size();
        if (!piece.valid) {
            // A byte that starts no character: an 8-bit terminal would take 0x9b for a control.
            for (const char byte : piece.bytes) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02x",
                              static_cast<unsigned>(static_cast<unsigned char>(byte)));
                put(escaped);
            }
        } else if (piece.value != '\n' && text::utf8::is_control(piece)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, piece.value < 0x80 ? "\\x%02x" : "\\u%04x",
                          static_cast<unsigned>(piece.value));
            put(escaped);
        } else {
            target_.sputn(piece.bytes.data(), static_cast<std::streamsize>(piece.bytes.size()));
        }
    }
}

ControlEscapingBuffer::int_type ControlEscapingBuffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return traits_type::not_eof(ch);
    }
    held_ += traits_type::to_char_type(ch);
    const std::size_t whole = held_.size() - text::utf8::cut_tail(held_);
    write(std::string_view(held_).substr(0, whole));
    held_.erase(0, whole);
    return ch;
}

int ControlEscapingBuffer::sync() {
    return target_.pubsync();
}

}  // namespace app
