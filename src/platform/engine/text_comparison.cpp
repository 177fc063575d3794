#include "platform/engine/text_comparison.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <vector>

#include "platform/text/utf8.h"

namespace engine {

namespace {

// A byte that begins no valid sequence stands for itself, in a range no decoded code point takes.
constexpr char32_t kStrayByteBase = 0xDC00;

// The code points of UTF-8 text; a byte that begins no valid sequence stands for itself.
std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (const text::utf8::CodePoint& piece : text::utf8::decode(text)) {
        out.push_back(piece.valid ? piece.value : kStrayByteBase + piece.value);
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
