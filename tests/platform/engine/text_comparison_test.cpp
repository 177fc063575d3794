#include "platform/engine/text_comparison.h"

#include <gtest/gtest.h>

namespace {

using engine::StringComparison;

TEST(TextComparisonTest, ContainsUnderEachComparison) {
    struct Case {
        const char* source;
        const char* value;
        bool ordinal;
        bool ignoring_case;
    };
    const Case cases[] = {
        {"HTC Vive Focus 3", "Vive", true, true},
        {"HTC Vive Focus 3", "vive", false, true},
        {"Meta Quest 3S", "3s", false, true},
        {"Meta Quest 3S", "quest 3s ", false, false},  // a longer value
        {"PICO 4 Ultra", "", true, true},              // the empty text occurs everywhere
        {"", "", true, true},
        {"", "a", false, false},
        {"caf\u00c9", "\u00e9", false, true},                             // beyond ASCII: É and é
        {"\u0391\u03b8\u03ae\u03bd\u03b1", "\u03b1\u0398", false, true},  // Greek
        {"stra\u00dfe", "STRASSE", false, false},                         // one letter never becomes two
        {"caf\u00e9", "\xA9", false, false},  // a stray byte never matches inside a character
        {"a\xA9z", "\xA9", true, true},       // but matches itself
        {"a\xA9z", "\xC3\xA9", false, false},
        {"Ann\xE2\x82", "ANN\xE2", false, true},  // a cut sequence: its bytes stand alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " / " + c.value);
        EXPECT_EQ(engine::contains(c.source, c.value, StringComparison::Ordinal), c.ordinal);
        EXPECT_EQ(engine::contains(c.source, c.value, StringComparison::OrdinalIgnoreCase), c.ignoring_case);
    }
}

}  // namespace
