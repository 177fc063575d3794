/*
 * Takes each character through overflow, as no put area is set, and holds it in held_ until a code
 * point is whole, which is then escaped and passed to the target.
 */
#include "control_escaping_buffer.h"

#include "platform/text/escape.h"
#include "platform/text/utf8.h"

namespace app {

ControlEscapingBuffer::~ControlEscapingBuffer() {
    // A sequence the text never finished is shown as its escaped bytes.
    write(held_);
    target_.pubsync();
}

void ControlEscapingBuffer::write(std::string_view text) {
    const std::string shown = text::escape_lines(text);
    target_.sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
}

ControlEscapingBuffer::int_type ControlEscapingBuffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return traits_type::not_eof(ch);
    }
    held_ += traits_type::to_char_type(ch);
    // After two bytes of a three-byte character whole is 0 and held_ keeps both; the third byte
    // releases all three.
    const std::size_t whole = held_.size() - text::utf8::cut_tail(held_);
    write(std::string_view(held_).substr(0, whole));
    held_.erase(0, whole);
    return ch;
}

int ControlEscapingBuffer::sync() {
    return target_.pubsync();
}

}  // namespace app
