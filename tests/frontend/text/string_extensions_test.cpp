/*
 * Runs StringExtensions::Contains over a table of texts, searched words and comparisons. An absent
 * text contains nothing, not even the empty string, whereas a present text contains the empty
 * string even when it is empty itself.
 */
#include "frontend/text/string_extensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tevrin {
namespace {

using engine::StringComparison;

TEST(StringExtensionsTest, ContainsUnderTheGivenComparisonAndNeverInNoText) {
    struct Case {
        std::optional<std::string> source;
        const char* toCheck;
        StringComparison comparison;
        bool expected;
    };
    const Case cases[] = {
        {std::nullopt, "", StringComparison::Ordinal, false},
        {std::nullopt, "quest", StringComparison::OrdinalIgnoreCase, false},
        {"", "", StringComparison::Ordinal, true},
        {"Meta Quest Pro", "", StringComparison::OrdinalIgnoreCase, true},
        {"Meta Quest Pro", "quest", StringComparison::Ordinal, false},
        {"Meta Quest Pro", "quest", StringComparison::OrdinalIgnoreCase, true},
        {"Meta Quest Pro", "Quest", StringComparison::Ordinal, true},
        {"Lenovo VRX", "vrx", StringComparison::OrdinalIgnoreCase, true},
        {"Lenovo VRX", "VRX!", StringComparison::OrdinalIgnoreCase, false},
    };
    for (const auto& c : cases) {
        // All rows share one test, so the trace names the row that failed; an absent source shows
        // as "(none)".
        SCOPED_TRACE(c.source.value_or("(none)") + " / " + c.toCheck);
        // Absence is carried over instead of becoming an empty view, which would turn the first
        // row's result to true. The view points into the table's own string, which outlives the
        // call.
        const auto source = c.source ? std::optional<std::string_view>(*c.source) : std::nullopt;
        EXPECT_EQ(StringExtensions::Contains(source, c.toCheck, c.comparison), c.expected);
    }
}

}  // namespace
}  // namespace tevrin
