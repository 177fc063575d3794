// UTF-8 text cut into code points. One rule for damaged text everywhere: a byte that begins no
// well-formed sequence (a stray continuation byte, an overlong form, a surrogate, a value past U+10FFFF,
// a cut sequence) stands alone, so such text still splits, edits and compares one byte at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text::utf8 {

struct CodePoint {
    std::string_view bytes;  // the whole sequence, or the one byte that begins none
    char32_t value = 0;      // the code point; for a lone byte, the byte
    bool valid = false;
};

// The code point that begins at byte `at` (which must be inside the text).
CodePoint decode_at(std::string_view text, std::size_t at);
std::vector<CodePoint> decode(std::string_view text);
// The text cut into its code points, each as its own bytes.
std::vector<std::string_view> split(std::string_view text);
bool is_valid(std::string_view text);

// A control character: C0, DEL or C1. A lone byte is none, even where its value is that of a C1 control.
bool is_control(const CodePoint& piece);
// How many bytes at the end of `text` (0 to 3) begin a well-formed sequence that the text cuts short, for a
// reader of a stream to hold until the rest arrives.
std::size_t cut_tail(std::string_view text);

// Code points counted as a text field counts its caret.
int length(std::string_view text);
// The byte offset of code point `index` (clamped to the text: the end for an index past it).
std::size_t byte_offset(std::string_view text, int index);

// Empty for a surrogate or a value past U+10FFFF.
std::string encode(char32_t code_point);

// The surrogate that the three bytes at the start of `text` carry, as CESU-8 and WTF-8 write one; such
// bytes are not UTF-8, but a writer may want to name what they meant.
std::optional<char32_t> encoded_surrogate(std::string_view text);

}  // namespace text::utf8
