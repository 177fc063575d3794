/*
 * Cuts a key path at its dots once, in the constructor, and answers later questions from the
 * recorded spans. A bad form does not stop the construction; it clears a flag, which parse() turns
 * into nullopt. Spans are offsets into the object's own text rather than views, so they stay valid
 * when a KeyPath is copied or moved. The views handed out point into that text and last no longer
 * than it.
 */
#include "platform/binding/key_path.h"

#include <limits>

#include "platform/text/number.h"

namespace binding {

namespace {

// The index of "name[digits]" at `open` (the bracket); -1 for a bad form.
int parse_index(std::string_view segment, std::size_t open) {
    if (open == 0 || segment.back() != ']' || segment.size() < open + 3) {
        return -1;  // no name, no closing bracket at the end, or nothing between the brackets
    }
    // For "pages[0]", open is 5 and the size is 8, so one character is taken from position 6: "0".
    const std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
    return text::parse_integer<int>(digits, 0).value_or(-1);
}

}  // namespace

KeyPath::KeyPath(std::string_view text) : text_(text) {
    well_formed_ = !text.empty() && text.size() <= std::numeric_limits<std::uint32_t>::max();
    std::size_t begin = 0;
    // The bound includes the end of the text, so "a." yields a second, empty segment and an empty
    // text yields one. At least one span is therefore recorded, which prefix() relies on.
    while (begin <= text_.size()) {
        const std::size_t dot = std::min(text_.find('.', begin), text_.size());
        const std::string_view segment = std::string_view(text_).substr(begin, dot - begin);
        Span span{static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(dot),
                  static_cast<std::uint32_t>(dot), -1};
        const std::size_t open = segment.find('[');
        if (open != std::string_view::npos) {
            const int index = parse_index(segment, open);
            // The next bracket after the opening one must be the last character, which rules out
            // "a[1][2]"; the second test rules out "a]b[1]".
            const bool one_pair = segment.find_first_of("[]", open + 1) == segment.size() - 1 &&
                                  segment.substr(0, open).find(']') == std::string_view::npos;
            if (index >= 0 && one_pair) {
                span.index = index;
                span.name_end = static_cast<std::uint32_t>(begin + open);
            } else {
                well_formed_ = false;
            }
        } else if (segment.empty() || segment.find(']') != std::string_view::npos) {
            well_formed_ = false;
        }
        spans_.push_back(span);
        begin = dot + 1;
    }
}

std::optional<KeyPath> KeyPath::parse(std::string_view text) {
    KeyPath path(text);
    if (!path.well_formed()) {
        return std::nullopt;
    }
    return path;
}

std::string KeyPath::join(std::string_view prefix, std::string_view localPath) {
    // An empty side adds no dot, because a dot next to nothing would make an empty segment.
    if (prefix.empty()) {
        return std::string(localPath);
    }
    if (localPath.empty()) {
        return std::string(prefix);
    }
    std::string out;
    out.reserve(prefix.size() + 1 + localPath.size());
    out.append(prefix).append(".").append(localPath);
    return out;
}

std::string_view KeyPath::local_path() const {
    if (spans_.size() < 2) {
        return {};
    }
    return std::string_view(text_).substr(spans_[1].begin);
}

KeyPath::Segment KeyPath::segment(std::size_t at) const {
    // at() throws std::out_of_range for a position past the last segment.
    const Span& span = spans_.at(at);
    const std::string_view text(text_);
    return Segment{text.substr(span.begin, span.end - span.begin),
                   text.substr(span.begin, span.name_end - span.begin),
                   span.index < 0 ? std::nullopt : std::optional<int>(span.index)};
}

std::vector<KeyPath::Segment> KeyPath::segments() const {
    std::vector<Segment> out;
    out.reserve(spans_.size());
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        out.push_back(segment(i));
    }
    return out;
}

std::optional<int> KeyPath::item_index() const {
    // Searched from the back, so "pages[2].items[5].icon" gives 5.
    for (auto span = spans_.rbegin(); span != spans_.rend(); ++span) {
        if (span->index >= 0) {
            return span->index;
        }
    }
    return std::nullopt;
}

}  // namespace binding
