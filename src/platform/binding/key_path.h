// A key path parsed once, shared by every data source: dot-separated segments, each a name with an
// optional item index in brackets ("pages[0].icon"). A source resolves a local path under a prefix
// (the prefix, a dot and the local path) and splits a resolved path back the same way: the prefix is
// the first segment, the local path everything after the first dot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace binding {

class KeyPath {
  public:
    struct Segment {
        std::string_view text;     // as written, index included: "pages[0]"
        std::string_view name;     // "pages"
        std::optional<int> index;  // 0; nullopt without brackets
    };

    // Splits at every dot, whatever the form: "settings." has the segments "settings" and "". A segment
    // whose brackets are malformed keeps them in its name and carries no index.
    explicit KeyPath(std::string_view text);
    // Well formed: not empty, no empty segment ("a..b", ".a", "a."), and brackets only as one trailing
    // decimal index within int range after a name (not "a[", "a[]", "a[x]", "a[-1]", "a[1]b", "a]", "[1]").
    bool well_formed() const { return well_formed_; }
    // The parse of a well-formed text; nullopt for a bad form.
    static std::optional<KeyPath> parse(std::string_view text);
    static std::string join(std::string_view prefix, std::string_view localPath);

    const std::string& text() const { return text_; }
    std::string_view prefix() const { return segment(0).text; }
    // Empty for a path of one segment.
    std::string_view local_path() const;
    std::size_t segment_count() const { return spans_.size(); }
    Segment segment(std::size_t at) const;
    std::vector<Segment> segments() const;
    // The index of the last segment that carries one: the item a path names inside its collection.
    std::optional<int> item_index() const;

  private:
    struct Span {
        std::uint32_t begin = 0;
        std::uint32_t name_end = 0;
        std::uint32_t end = 0;
        int index = -1;  // -1: none
    };
    std::string text_;
    std::vector<Span> spans_;
    bool well_formed_ = true;
};

}  // namespace binding
