/*
 * Checks how a dotted key such as "pages[0].icon" is taken apart into segments, a prefix (the
 * first segment), a local path (what follows the first dot) and an item index. There are two ways
 * in: parse gives a path for well-formed text and nothing otherwise, while the constructor takes
 * malformed text too, splits it and reports well_formed() as false. join goes the other way, and
 * its result is parsed back.
 */
#include "platform/binding/key_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using binding::KeyPath;

// Segments written back as "name" or "name[index]", to compare a parse in one line.
std::vector<std::string> written(const KeyPath& path) {
    std::vector<std::string> out;
    for (const auto& segment : path.segments()) {
        std::string text(segment.name);
        if (segment.index) {
            // Angle brackets mark an index that was parsed, so "tabs<2>" can't be confused with a
            // malformed segment such as "a[x]", whose name still holds its square brackets.
            text += "<" + std::to_string(*segment.index) + ">";
        }
        EXPECT_EQ(segment.text.substr(0, segment.name.size()), segment.name);
        out.push_back(text);
    }
    return out;
}

TEST(KeyPathTest, ParsesPrefixLocalPathSegmentsAndItemIndex) {
    // item_index comes from the last segment that has an index, wherever it stands:
    // "menu.pages[12].rows[3].label" gives 3 although label has none. 2147483647 is the largest
    // 32-bit int and still accepted.
    const struct {
        const char* text;
        const char* prefix;
        const char* local;
        std::vector<std::string> segments;
        std::optional<int> item_index;
    } cases[] = {
        {"history", "history", "", {"history"}, std::nullopt},
        {"18446744071902191459.IsBookmarked",
         "18446744071902191459",
         "IsBookmarked",
         {"18446744071902191459", "IsBookmarked"},
         std::nullopt},
        {"settings.DefaultPort", "settings", "DefaultPort", {"settings", "DefaultPort"}, std::nullopt},
        {"42.Label.x", "42", "Label.x", {"42", "Label", "x"}, std::nullopt},
        {"tabs[2]", "tabs[2]", "", {"tabs<2>"}, 2},
        {"pages[0].icon", "pages[0]", "icon", {"pages<0>", "icon"}, 0},
        {"menu.pages[12].rows[3].label",
         "menu",
         "pages[12].rows[3].label",
         {"menu", "pages<12>", "rows<3>", "label"},
         3},
        {"list[2147483647]", "list[2147483647]", "", {"list<2147483647>"}, 2147483647},
        {"a b.c-d", "a b", "c-d", {"a b", "c-d"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto path = KeyPath::parse(c.text);
        // An assertion that ends the test, as the lines below would otherwise dereference an empty
        // optional.
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(path->text(), c.text);
        EXPECT_EQ(path->prefix(), c.prefix);
        EXPECT_EQ(path->local_path(), c.local);
        EXPECT_EQ(written(*path), c.segments);
        EXPECT_EQ(path->segment_count(), c.segments.size());
        EXPECT_EQ(path->item_index(), c.item_index);
    }
}

TEST(KeyPathTest, RefusesBadForms) {
    // A segment needs a non-empty name and takes at most one index, made of digits alone, at its
    // very end. 2147483648 is one more than a 32-bit int can hold.
    for (const char* text :
         {"",       ".",     "a.",      ".a", "a..b",  "a[",  "a[]",   "a[x]",          "a[-1]",
          "a[+1]",  "a[1]b", "a[1][2]", "a]", "a[1]]", "[1]", "a.[1]", "a[2147483648]", "a[99999999999]",
          "a[1.b]", "a]b[1]"}) {
        EXPECT_FALSE(KeyPath::parse(text).has_value()) << '"' << text << '"';
    }
}

TEST(KeyPathTest, ABadFormStillSplitsAtEveryDot) {
    const struct {
        const char* text;
        std::vector<std::string> segments;
    } cases[] = {
        {"", {""}},
        {"settings.", {"settings", ""}},
        {"a..b", {"a", "", "b"}},
        {"a[x].b[1]", {"a[x]", "b<1>"}},  // the malformed segment keeps its brackets and has no index
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const KeyPath path(c.text);
        EXPECT_FALSE(path.well_formed());
        EXPECT_EQ(written(path), c.segments);
    }
    // The malformed first segment has no index, but b[1] does and still decides the result.
    EXPECT_EQ(KeyPath("a[x].b[1]").item_index(), 1);
    EXPECT_EQ(KeyPath("settings.").local_path(), "");
    // The local path is everything after the first dot, including the second dot.
    EXPECT_EQ(KeyPath("a..b").local_path(), ".b");
}

TEST(KeyPathTest, JoinsPrefixAndLocalPathAndParsesBack) {
    // The dot is added only when both sides have text, so an empty prefix or local path leaves no
    // stray dot that parse would refuse.
    EXPECT_EQ(KeyPath::join("settings", "DefaultPort"), "settings.DefaultPort");
    EXPECT_EQ(KeyPath::join("", "DefaultPort"), "DefaultPort");
    EXPECT_EQ(KeyPath::join("tabs[2]", ""), "tabs[2]");
    EXPECT_EQ(KeyPath::join("a.b", "c.d"), "a.b.c.d");
    const auto back = KeyPath::parse(KeyPath::join("pages[0]", "icon"));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->prefix(), "pages[0]");
    EXPECT_EQ(back->local_path(), "icon");

    // A copy keeps its own text: its views do not point into the original.
    std::optional<KeyPath> copy;
    {
        // The original ends with this block, so views into its text would dangle by the time the
        // copy is read.
        const auto original = KeyPath::parse("12.Label");
        copy = original;
    }
    EXPECT_EQ(copy->local_path(), "Label");
}

}  // namespace
