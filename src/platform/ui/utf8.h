// Code points in UTF-8 text: counting them, finding where one begins, encoding one. A byte that cannot
// begin a sequence counts as a code point of its own, so damaged text still edits one byte at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui::utf8 {

int length(std::string_view text);
// The byte offset of code point `index` (clamped to the text: the end for an index past it).
std::size_t byte_offset(std::string_view text, int index);
// Empty for a surrogate or a value past U+10FFFF.
std::string encode(char32_t code_point);
// The text cut into its code points, each as its own bytes.
std::vector<std::string_view> split(std::string_view text);

}  // namespace ui::utf8
