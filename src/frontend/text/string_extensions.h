// Text helpers of the menu: a substring test under a chosen comparison, such as one that ignores case.
#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/text_comparison.h"

namespace tevrin {

struct StringExtensions {
    // False when there is no source text; otherwise whether toCheck occurs in it under the comparison
    // (an empty toCheck occurs in every text).
    static bool Contains(std::optional<std::string_view> source, std::string_view toCheck,
                         engine::StringComparison comparison);
};

}  // namespace tevrin
