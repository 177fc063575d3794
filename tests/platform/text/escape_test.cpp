#include "platform/text/escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase {
    const char* what;
    std::string text;
    std::string lines;    // escape_lines
    std::string in_line;  // escape_inline; quoted() is this in quotes with '"' escaped
};

// Every kind of character the rule names, each beside its neighbours that stay as they are.
TEST(EscapeTest, EveryCharacterThatActsOnADisplayIsShownAsAnEscape) {
    const EscapeCase cases[] = {
        {"plain text", "Lab 1: ok ~", "Lab 1: ok ~", "Lab 1: ok ~"},
        {"empty", "", "", ""},
        {"line feed", "a\nb", "a\nb", "a\\nb"},
        {"tab", "a\tb", "a\tb", "a\\tb"},
        {"carriage return", "a\rb", "a\\rb", "a\\rb"},
        {"escape and a colour", "\x1b[31mred", "\\x1b[31mred", "\\x1b[31mred"},
        {"NUL and unit separator", std::string("\0\x1f", 2), "\\x00\\x1f", "\\x00\\x1f"},
        {"DEL", "a\x7f", "a\\x7f", "a\\x7f"},
        {"C1: NEL, CSI, the last", "\xC2\x85\xC2\x9B\xC2\x9F", "\\u0085\\u009b\\u009f",
         "\\u0085\\u009b\\u009f"},
        {"no-break space after C1", "\xC2\xA0", "\xC2\xA0", "\xC2\xA0"},
        {"embedding and overrides U+202A-U+202E",
         "\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE",
         "\\u202a\\u202b\\u202c\\u202d\\u202e", "\\u202a\\u202b\\u202c\\u202d\\u202e"},
        {"isolates U+2066-U+2069", "\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9",
         "\\u2066\\u2067\\u2068\\u2069", "\\u2066\\u2067\\u2068\\u2069"},
        {"line and paragraph separators",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9",
         "a\\u2028b\\u2029", "a\\u2028b\\u2029"},
        {"neighbours that show: U+2027, U+202F, U+2065, U+206A, the right-to-left mark",
         "\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xE2\x80\x8F",
         "\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xE2\x80\x8F",
         "\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xE2\x80\x8F"},
        {"letters, signs and pictures", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"bytes that begin no character",
         "\x9b"
         "2J \xFF\xFE",
         "\\x9b2J \\xff\\xfe", "\\x9b2J \\xff\\xfe"},
        {"a cut sequence and an encoded surrogate", "\xE2\x80 \xED\xA0\x80", "\\xe2\\x80 \\xed\\xa0\\x80",
         "\\xe2\\x80 \\xed\\xa0\\x80"},
        {"backslash", "a\\x1b", "a\\x1b", "a\\\\x1b"},
        {"quotes", "say \"hi\" 'x'", "say \"hi\" 'x'", "say \"hi\" 'x'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text::escape_lines(c.text), c.lines);
        EXPECT_EQ(text::escape_inline(c.text), c.in_line);
        std::string quoted_inside;
        for (const char byte : c.in_line) {
            quoted_inside += byte == '"' ? std::string("\\\"") : std::string(1, byte);
        }
        EXPECT_EQ(text::quoted(c.text), "\"" + quoted_inside + "\"");
        EXPECT_EQ(text::escape_lines(c.lines), c.lines) << "escaping lines twice changes nothing";
    }
}

// A quoted text is one piece of one line: it cannot close its quotes early or start a line, so a label
// cannot pass for the next item of a list.
TEST(EscapeTest, AQuotedTextNeitherEndsEarlyNorBreaksTheLine) {
    const std::string forged = "Lab\", address \"1.2.3.4\"\n  history 1: label \"Forged\\";
    const std::string shown = text::quoted(forged);
    EXPECT_EQ(shown, "\"Lab\\\", address \\\"1.2.3.4\\\"\\n  history 1: label \\\"Forged\\\\\"");
    EXPECT_EQ(shown.find('\n'), std::string::npos);
    // Texts that differ are shown apart: an escape typed as text is not the character it names.
    EXPECT_NE(text::quoted("\x1b"), text::quoted("\\x1b"));
    EXPECT_NE(text::quoted("a\\\"b"), text::quoted("a\"b"));
}

}  // namespace
