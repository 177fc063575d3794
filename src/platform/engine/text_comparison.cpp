#include "platform/engine/text_comparison.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// A byte that begins no valid sequence stands for itself, in a range no decoded code point takes.
constexpr char32_t kStrayByteBase = 0xDC00;

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code points of UTF-8 text; overlong forms, surrogates and cut sequences decode byte by byte.
std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code_point = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            code_point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code_point = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code_point = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code_point = lead & 0x07;
            minimum = 0x10000;
        }
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = is_continuation(next);
            code_point = (code_point << 6) | (next & 0x3F);
        }
        valid = valid && code_point >= minimum && code_point <= 0x10FFFF &&
                (code_point < 0xD800 || code_point > 0xDFFF);
        if (valid) {
            out.push_back(code_point);
            i += length;
        } else {
            out.push_back(kStrayByteBase + lead);
            ++i;
        }
    }
    return out;
}

// The C library's Unicode case tables; none on a system without a UTF-8 locale, which then folds ASCII.
locale_t unicode_ctype() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

char32_t upper(char32_t code_point) {
    if (code_point >= kStrayByteBase && code_point <= kStrayByteBase + 0xFF) {
        return code_point;
    }
    if (code_point < 0x80) {
        return code_point >= 'a' && code_point <= 'z' ? code_point - ('a' - 'A') : code_point;
    }
    if (const locale_t locale = unicode_ctype()) {
        return static_cast<char32_t>(towupper_l(static_cast<wint_t>(code_point), locale));
    }
    return code_point;
}

std::vector<char32_t> folded(std::string_view text) {
    std::vector<char32_t> out = decode(text);
    std::transform(out.begin(), out.end(), out.begin(), upper);
    return out;
}

bool occurs(const std::vector<char32_t>& haystack, const std::vector<char32_t>& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

}  // namespace

bool contains(std::string_view source, std::string_view value, StringComparison comparison) {
    if (value.empty()) {
        return true;
    }
    switch (comparison) {
        case StringComparison::Ordinal:
            // By code points, so a stray byte never matches inside a whole character.
            return occurs(decode(source), decode(value));
        case StringComparison::OrdinalIgnoreCase:
            return occurs(folded(source), folded(value));
    }
    return false;
}

}  // namespace engine
