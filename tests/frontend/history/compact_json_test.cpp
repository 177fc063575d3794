/*
 * Holds the strings that compact_json appends against nlohmann's compact output for the same text,
 * byte for byte, including text that is broken UTF-8. Two helpers each turn plain text into a
 * finished JSON string, so a test needs one comparison per input. Field values are compared with
 * literal JSON instead.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "frontend/history/compact_json.h"
#include "platform/text/utf8.h"

namespace {

using namespace tevrin;

// Indent -1 gives one line, false leaves non-ASCII bytes unescaped, and the replace handler writes
// U+FFFD for invalid bytes where the default would throw.
std::string nlohmann_form(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The seven characters of "prefix:" show that the text is appended to what is already there;
// substr(7) then drops them.
std::string ours(const std::string& text) {
    std::string out = "prefix:";
    compact_json::AppendString(out, text);
    return out.substr(7);
}

TEST(CompactJsonTest, StringsMatchNlohmannsCompactWriter) {
    std::string everyAscii;
    for (int c = 0; c < 0x80; ++c) {
        everyAscii.push_back(static_cast<char>(c));
    }
    const std::string texts[] = {
        "",
        "plain",
        everyAscii,
        "line\nfeed\n\n\n",
        "tab\tquote\"back\\slash",
        "\x7f",
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",  // two-, three- and four-byte forms
        "\xc3",                                       // cut short
        "\xc0\xaf",                                   // overlong
        "\xed\xa0\x80",                               // surrogate
        "\xf4\x90\x80\x80",                           // above U+10FFFF
        "ok\xff then more \"quoted\"",                // invalid byte amid escapes
        "\xe2\x82",                                   // three-byte form cut short
    };
    for (const auto& text : texts) {
        EXPECT_EQ(ours(text), nlohmann_form(text)) << testing::PrintToString(text);
        // Replaced bytes do not read back as the input: "\xc3" returns as U+FFFD, so is_valid must
        // be false for it.
        EXPECT_EQ(text::utf8::is_valid(text), nlohmann::json::accept(nlohmann_form(text)) &&
                                                  nlohmann::json::parse(nlohmann_form(text)) == text)
            << testing::PrintToString(text);
    }
}

TEST(CompactJsonTest, EveryTwoByteSequenceMatchesNlohmann) {
    for (int a = 0x80; a < 0x100; ++a) {
        // Steps of 7 give 37 second bytes, 0 to 252, for each first byte.
        for (int b = 0; b < 0x100; b += 7) {
            const std::string text{static_cast<char>(a), static_cast<char>(b), 'x'};
            ASSERT_EQ(ours(text), nlohmann_form(text)) << a << " " << b;
        }
    }
}

TEST(CompactJsonTest, FieldValuesAsNumbersBooleansAndStrings) {
    struct Case {
        binding::Value value;
        std::string json;
    };
    const Case cases[] = {{binding::Value(true), "true"},
                          {binding::Value(false), "false"},
                          {binding::Value(std::uint32_t{4294967295u}), "4294967295"},
                          {binding::Value(std::uint64_t{18446744073709551615ull}), "18446744073709551615"},
                          {binding::Value(std::int32_t{-5}), "-5"},
                          {binding::Value("a\"b"), R"("a\"b")"}};
    for (const auto& c : cases) {
        std::string out;
        compact_json::AppendValue(out, c.value);
        EXPECT_EQ(out, c.json);
    }
    std::string out;
    EXPECT_THROW(compact_json::AppendValue(out, binding::Value(1.5f)), std::invalid_argument);
}

}  // namespace
