#include "platform/text/words.h"

#include <algorithm>

namespace text {

bool is_blank(char c) {
    return kBlanks.find(c) != std::string_view::npos;
}

bool is_blank(std::string_view text) {
    return trim(text).empty();
}

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string_view next_word(std::string_view& rest) {
    const auto first = rest.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        rest.remove_prefix(rest.size());
        return {};
    }
    rest.remove_prefix(first);
    const auto word = rest.substr(0, std::min(rest.find_first_of(kBlanks), rest.size()));
    rest.remove_prefix(word.size());
    return word;
}

}  // namespace text
