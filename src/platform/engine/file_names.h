// Characters the platform does not allow in file names.
#pragma once

#include <string_view>

namespace engine {

// The platform's list, as its path API gives it: NUL and the separator on Android and Linux.
inline constexpr std::string_view kInvalidFileNameChars{"\0/", 2};

inline bool contains_invalid_file_name_chars(std::string_view text) {
    return text.find_first_of(kInvalidFileNameChars) != std::string_view::npos;
}

}  // namespace engine
