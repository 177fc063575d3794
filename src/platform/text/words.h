// Blanks and words in a line of text, with the C library's idea of a blank.
#pragma once

#include <string_view>

namespace text {

// Space, tab, line feed, vertical tab, form feed and carriage return.
constexpr std::string_view kBlanks = " \t\n\v\f\r";

bool is_blank(char c);
// Empty, or blanks only.
bool is_blank(std::string_view text);
std::string_view trim(std::string_view text);
// Splits off the next word, skipping blanks before it; `rest` keeps what follows the word. Empty when
// only blanks are left.
std::string_view next_word(std::string_view& rest);

}  // namespace text
