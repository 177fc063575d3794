/*
 * Answers a substring test in which missing source text contains nothing, not even an empty search
 * text.
 */
#include "frontend/text/string_extensions.h"

namespace tevrin {

bool StringExtensions::Contains(std::optional<std::string_view> source, std::string_view toCheck,
                                engine::StringComparison comparison) {
    return source.has_value() && engine::contains(*source, toCheck, comparison);
}

}  // namespace tevrin
