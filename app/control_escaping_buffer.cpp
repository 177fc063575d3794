#include "control_escaping_buffer.h"

#include <cstdio>

namespace app {

namespace {

constexpr unsigned char kTwoByteLead = 0xc2;  // UTF-8 of U+0080 to U+00BF; U+0080 to U+009F are controls

}  // namespace

ControlEscapingBuffer::~ControlEscapingBuffer() {
    if (lead_byte_) {
        target_.sputc(static_cast<char>(kTwoByteLead));
    }
    target_.pubsync();
}

void ControlEscapingBuffer::put(const char* text) {
    for (; *text != '\0'; ++text) {
        target_.sputc(*text);
    }
}

ControlEscapingBuffer::int_type ControlEscapingBuffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return traits_type::not_eof(ch);
    }
    const auto byte = static_cast<unsigned char>(traits_type::to_char_type(ch));
    char escaped[8];
    if (lead_byte_) {
        lead_byte_ = false;
        if (byte >= 0x80 && byte <= 0x9f) {
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(byte));
            put(escaped);
            return ch;
        }
        target_.sputc(static_cast<char>(kTwoByteLead));
    }
    if (byte == kTwoByteLead) {
        lead_byte_ = true;
    } else if ((byte < 0x20 && byte != '\n') || byte == 0x7f) {
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(byte));
        put(escaped);
    } else {
        target_.sputc(static_cast<char>(byte));
    }
    return ch;
}

int ControlEscapingBuffer::sync() {
    return target_.pubsync();
}

}  // namespace app
