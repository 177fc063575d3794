/*
 * Checks how text is cut into code points and what happens to bytes that form none. Splitting,
 * decoding, counting and byte offsets must agree on one rule: a well-formed sequence is one unit,
 * and each byte of a damaged one is a unit of its own. Encoding is checked by decoding its result
 * again. The last tests cover control characters, a sequence cut off at the end of a text, and
 * surrogates written as three bytes.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using text::utf8::CodePoint;

// One row feeds several functions: the number of pieces is also the expected length and the
// expected count of decoded code points.
struct SplitCase {
    const char* what;
    std::string text;
    std::vector<std::string> pieces;
    bool valid;
};

// Every way a sequence can be damaged splits into lone bytes, never into a piece that swallows the next
// character.
TEST(Utf8Test, SplitsIntoCodePointsAndDamagedTextIntoLoneBytes) {
    // A hex escape runs on as long as hex digits follow, so the letter after a damaged sequence is
    // a z; an a to f would become part of the escape.
    const SplitCase cases[] = {
        {"empty", "", {}, true},
        {"ascii", "ab", {"a", "b"}, true},
        {"two, three and four bytes",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"},
         true},
        {"the last code point", "\xF4\x8F\xBF\xBF", {"\xF4\x8F\xBF\xBF"}, true},
        {"stray continuation byte", "a\x80z", {"a", "\x80", "z"}, false},
        {"never a lead byte", "\xFF\xFE", {"\xFF", "\xFE"}, false},
        {"cut two-byte form", "\xC3", {"\xC3"}, false},
        {"cut three-byte form, then a letter", "\xE2\x82z", {"\xE2", "\x82", "z"}, false},
        {"cut four-byte form", "\xF0\x9F\x98", {"\xF0", "\x9F", "\x98"}, false},
        {"lead byte before a lead byte", "\xC3\xC3\xA9", {"\xC3", "\xC3\xA9"}, false},
        {"overlong two bytes", "\xC0\xAF", {"\xC0", "\xAF"}, false},
        {"overlong three bytes", "\xE0\x80\xAF", {"\xE0", "\x80", "\xAF"}, false},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", {"\xF0", "\x8F", "\xBF", "\xBF"}, false},
        {"surrogate", "\xED\xA0\x80", {"\xED", "\xA0", "\x80"}, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {"\xF4", "\x90", "\x80", "\x80"}, false},
        {"NUL is a code point", std::string("a\0b", 3), {"a", std::string(1, '\0'), "b"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pieces = text::utf8::split(c.text);
        EXPECT_EQ(std::vector<std::string>(pieces.begin(), pieces.end()), c.pieces);
        EXPECT_EQ(text::utf8::is_valid(c.text), c.valid);
        // Lone bytes count as one each, so the overlong form F0 8F BF BF has length 4, not 1.
        EXPECT_EQ(text::utf8::length(c.text), static_cast<int>(c.pieces.size()));
        const auto decoded = text::utf8::decode(c.text);
        // This has to stop the test on a mismatch, since the loop indexes the expected pieces by
        // the decoded count and could otherwise run past their end.
        ASSERT_EQ(decoded.size(), c.pieces.size());
        for (std::size_t i = 0; i < decoded.size(); ++i) {
            EXPECT_EQ(decoded[i].bytes, c.pieces[i]);
        }
    }
}

// The valid rows sit at the edges of each sequence length and on both sides of the surrogate gap.
// For example, E0 A0 80 carries the bits 0, 0x20 and 0, and 0x20 shifted left by 6 is 0x800, the
// first value that needs three bytes.
TEST(Utf8Test, DecodesValuesAndMarksLoneBytes) {
    struct Case {
        std::string text;
        char32_t value;
        bool valid;
    };
    const Case cases[] = {
        {"A", U'A', true},
        {"\xC2\x80", 0x80, true},
        {"\xDF\xBF", 0x7FF, true},
        {"\xE0\xA0\x80", 0x800, true},
        {"\xED\x9F\xBF", 0xD7FF, true},
        {"\xEE\x80\x80", 0xE000, true},
        {"\xEF\xBF\xBF", 0xFFFF, true},
        {"\xF0\x90\x80\x80", 0x10000, true},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, true},
        {"\xC1\xBF", 0xC1, false},  // the lone lead byte
        {"\x80", 0x80, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const CodePoint first = text::utf8::decode_at(c.text, 0);
        EXPECT_EQ(first.value, c.value);
        // The value alone is ambiguous: C2 80 and the lone byte 80 both give 0x80, and only this
        // flag tells them apart.
        EXPECT_EQ(first.valid, c.valid);
    }
}

TEST(Utf8Test, EncodesWhatDecodesAndNothingElse) {
    for (const char32_t c :
         {U'\0', U'a', char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800}, char32_t{0xD7FF},
          char32_t{0xE000}, char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        const std::string bytes = text::utf8::encode(c);
        const CodePoint back = text::utf8::decode_at(bytes, 0);
        EXPECT_TRUE(back.valid) << static_cast<std::uint32_t>(c);
        EXPECT_EQ(back.value, c);
        // The value would still match if the encoder appended stray bytes; comparing sizes shows
        // that the one code point covers everything it wrote.
        EXPECT_EQ(back.bytes.size(), bytes.size());
    }
    // Both ends of the surrogate range and the first value past the last code point give an empty
    // string, not a replacement character, so a caller can tell a refusal from U+0000, which gives
    // one byte.
    EXPECT_EQ(text::utf8::encode(0xD800), "");
    EXPECT_EQ(text::utf8::encode(0xDFFF), "");
    EXPECT_EQ(text::utf8::encode(0x110000), "");
}

TEST(Utf8Test, ByteOffsetsCountCodePointsAndStopAtTheEnd) {
    const std::string text = "a\xC3\xA9\x80z";  // a, e acute, a stray byte, z
    // The text has four code points in five bytes. Index 2 gives 3 because the e acute takes two
    // bytes, index 4 is the end, and index 5 stays there.
    const std::size_t offsets[] = {0, 1, 3, 4, 5, 5};
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(text::utf8::byte_offset(text, index), offsets[index]) << index;
    }
    EXPECT_EQ(text::utf8::byte_offset("", 3), 0u);
}

// The lone byte 9B has a value inside the C1 range but is no control, because it is not a valid
// code point. C2 9F is the last C1 control and C2 A0 the first character after them.
TEST(Utf8Test, ControlsAreC0DelAndEncodedC1ButNoLoneByte) {
    const struct {
        std::string text;
        bool control;
    } cases[] = {
        {std::string(1, '\0'), true}, {"\x1f", true},     {"\n", true},    {"\x7f", true},
        {"\xC2\x80", true},           {"\xC2\x9F", true}, {" ", false},    {"~", false},
        {"\xC2\xA0", false},          {"\x9b", false},    {"\xC2", false}, {"\xE2\x80\xA8", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text::utf8::is_control(text::utf8::decode_at(c.text, 0)), c.control);
    }
}

// A stream reader holds back only what may still become a well-formed sequence.
TEST(Utf8Test, TheCutTailIsTheStartOfASequenceTheTextEndsIn) {
    const struct {
        std::string text;
        // How many bytes at the end to hold back. In the last row the four-byte character is
        // complete, so only the C2 after it counts.
        std::size_t cut;
    } cases[] = {
        {"", 0},
        {"ab", 0},
        {"a\xC2", 1},
        {"\xE2\x82", 2},
        {"\xF0\x9F\x98", 3},
        {"\xE2\x82\xAC", 0},  // whole
        {"\xC0", 0},          // begins no sequence
        {"\xE0\x80", 0},      // an overlong form however it goes on
        {"\xED\xA0", 0},      // a surrogate
        {"\xF4\x90", 0},      // past U+10FFFF
        {"\x80\x80\x80", 0},  // continuation bytes lead nothing
        {"\xF0\x9F\x98\x80\xC2", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text::utf8::cut_tail(c.text), c.cut);
    }
}

// Only the start of the text is looked at, so a following z does no harm. ED A0 80 gives 0xD000
// plus 0x20 shifted left by 6, which is 0xD800. ED 9F BF is the ordinary U+D7FF, and a text
// shorter than three bytes names nothing.
TEST(Utf8Test, NamesTheSurrogateOfAThreeByteForm) {
    EXPECT_EQ(text::utf8::encoded_surrogate("\xED\xA0\x80"), char32_t{0xD800});
    EXPECT_EQ(text::utf8::encoded_surrogate("\xED\xBF\xBFz"), char32_t{0xDFFF});
    for (const std::string not_one : {"", "\xED\xA0", "\xED\x9F\xBF", "\xED\xA0z", "\xEE\xA0\x80"}) {
        EXPECT_EQ(text::utf8::encoded_surrogate(not_one), std::nullopt) << testing::PrintToString(not_one);
    }
}

}  // namespace
