#include "platform/text/utf8.h"

#include <algorithm>

namespace text::utf8 {

namespace {

bool in_range(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

// What a lead byte begins: the length of its sequence (0 for a byte that begins none, 1 for ASCII) and the
// range of the first continuation byte, which rules out overlong forms, surrogates and values past
// U+10FFFF.
struct LeadRule {
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

LeadRule lead_rule(unsigned char lead) {
    if (lead < 0x80) {
        return {1};
    }
    if (in_range(lead, 0xC2, 0xDF)) {
        return {2};
    }
    if (in_range(lead, 0xE0, 0xEF)) {
        return {3, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
    }
    if (in_range(lead, 0xF0, 0xF4)) {
        return {4, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
    }
    return {};
}

// Whether the bytes after the lead fit its rule, as far as they go.
bool continues(std::string_view bytes, const LeadRule& rule) {
    for (std::size_t k = 1; k < bytes.size(); ++k) {
        const auto byte = static_cast<unsigned char>(bytes[k]);
        if (!(k == 1 ? in_range(byte, rule.low, rule.high) : in_range(byte, 0x80, 0xBF))) {
            return false;
        }
    }
    return true;
}

// Bytes of the well-formed sequence at `at`, 0 when there is none.
std::size_t sequence_length(std::string_view text, std::size_t at) {
    const LeadRule rule = lead_rule(static_cast<unsigned char>(text[at]));
    if (rule.length == 0 || text.size() - at < rule.length ||
        !continues(text.substr(at, rule.length), rule)) {
        return 0;
    }
    return rule.length;
}

}  // namespace

CodePoint decode_at(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = sequence_length(text, at);
    if (length == 0) {
        return {text.substr(at, 1), lead, false};
    }
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t value = lead & kLeadBits[length];
    for (std::size_t k = 1; k < length; ++k) {
        value = (value << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3Fu);
    }
    return {text.substr(at, length), value, true};
}

std::vector<CodePoint> decode(std::string_view text) {
    std::vector<CodePoint> out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); at += out.back().bytes.size()) {
        out.push_back(decode_at(text, at));
    }
    return out;
}

std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < text.size(); at += out.back().size()) {
        out.push_back(decode_at(text, at).bytes);
    }
    return out;
}

bool is_valid(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequence_length(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

bool is_control(const CodePoint& piece) {
    const char32_t c = piece.value;
    return piece.valid && (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F));
}

std::size_t cut_tail(std::string_view text) {
    // Only one tail can fit: a shorter one would begin with a continuation byte, which leads nothing.
    for (std::size_t k = std::min<std::size_t>(3, text.size()); k > 0; --k) {
        const auto tail = text.substr(text.size() - k);
        const LeadRule rule = lead_rule(static_cast<unsigned char>(tail[0]));
        if (rule.length > k && continues(tail, rule)) {
            return k;
        }
    }
    return 0;
}

int length(std::string_view text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); at += decode_at(text, at).bytes.size()) {
        ++count;
    }
    return count;
}

std::size_t byte_offset(std::string_view text, int index) {
    std::size_t at = 0;
    for (int i = 0; i < index && at < text.size(); ++i) {
        at += decode_at(text, at).bytes.size();
    }
    return at;
}

std::string encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            return {};
        }
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::optional<char32_t> encoded_surrogate(std::string_view text) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    if (text.size() < 3 || byte(0) != 0xED || !in_range(byte(1), 0xA0, 0xBF) ||
        !in_range(byte(2), 0x80, 0xBF)) {
        return std::nullopt;
    }
    return 0xD000 | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
}

}  // namespace text::utf8
