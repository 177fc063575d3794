/*
 * Checks splitting a line into words and trimming it, with one set of blanks for both. A word is
 * taken from the front of a view that shrinks with each call, so a caller loops until it gets an
 * empty word.
 */
#include "platform/text/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The view is taken by value, so the caller's own stays as it was.
std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> words;
    for (auto word = text::next_word(line); !word.empty(); word = text::next_word(line)) {
        words.emplace_back(word);
    }
    // Trailing blanks must be used up too: after the last word of "three\r\n" nothing may remain.
    EXPECT_TRUE(line.empty());
    return words;
}

TEST(WordsTest, WordsAreSplitAtEveryBlank) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}},
        {" \t\r\n\v\f", {}},
        {"one", {"one"}},
        {"  one  two\tthree\r\n", {"one", "two", "three"}},
        {"a\vb\fc", {"a", "b", "c"}},
        {"caf\xC3\xA9 \xC2\xA0x", {"caf\xC3\xA9", "\xC2\xA0x"}},  // a no-break space is no blank here
        {std::string("a\0b c", 5), {std::string("a\0b", 3), "c"}},
    };
    for (const auto& [line, words] : cases) {
        EXPECT_EQ(words_of(line), words) << testing::PrintToString(line);
    }
}

TEST(WordsTest, TheRestKeepsWhatFollowsTheWord) {
    std::string_view rest = "  go  to   far ";
    // Blanks before the word go with it; those after it stay in the rest until the next call.
    EXPECT_EQ(text::next_word(rest), "go");
    EXPECT_EQ(rest, "  to   far ");
    EXPECT_EQ(text::trim(rest), "to   far");
}

TEST(WordsTest, TrimDropsBlanksAtBothEndsOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {" \t\n\v\f\r", ""},
        {"x", "x"},
        {"\r\n x y \t", "x y"},
        {std::string("\0 ", 2), std::string(1, '\0')},
    };
    for (const auto& [given, trimmed] : cases) {
        EXPECT_EQ(text::trim(given), trimmed) << testing::PrintToString(given);
        // A text is blank exactly when trimming leaves nothing, which includes the empty text.
        EXPECT_EQ(text::is_blank(std::string_view(given)), trimmed.empty());
    }
    EXPECT_TRUE(text::is_blank(' '));
    EXPECT_FALSE(text::is_blank('\0'));
    EXPECT_FALSE(text::is_blank('x'));
}

}  // namespace
