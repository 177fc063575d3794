#include "runtime/gui/text_case.h"

namespace tevrin {
namespace {

// Latin-1 letters are the two-byte sequences C3 80..C3 BE; lower case is upper case + 0x20, except the
// signs at U+00D7 and U+00F7, and U+00DF (sharp s) has no one-letter capital.
constexpr unsigned char kLatin1Lead = 0xC3;

std::string ChangeCase(std::string_view text, bool upper) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c < 0x80) {
            if (upper && c >= 'a' && c <= 'z') {
                out[i] = static_cast<char>(c - 0x20);
            } else if (!upper && c >= 'A' && c <= 'Z') {
                out[i] = static_cast<char>(c + 0x20);
            }
            continue;
        }
        if (c == kLatin1Lead && i + 1 < out.size()) {
            const auto next = static_cast<unsigned char>(out[i + 1]);
            const unsigned char low = next & 0x3F;  // U+00C0 + low
            const bool is_upper = next >= 0x80 && next <= 0x9E && low != 0x17;
            const bool is_lower = next >= 0xA0 && next <= 0xBE && low != 0x37;
            if (upper && is_lower) {
                out[i + 1] = static_cast<char>(next - 0x20);
            } else if (!upper && is_upper) {
                out[i + 1] = static_cast<char>(next + 0x20);
            }
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string ToUpperText(std::string_view text) {
    return ChangeCase(text, true);
}

std::string ToLowerText(std::string_view text) {
    return ChangeCase(text, false);
}

}  // namespace tevrin
