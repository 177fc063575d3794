/*
 * Converts GUIDs between text and the stored mixed byte order, and makes random ones. Parsing
 * gathers the bytes in the order the digits are read and then reverses the first three groups;
 * formatting applies the same swap before printing, so a parsed GUID prints as the same digits in
 * lowercase.
 */
#include "platform/xr/guid.h"

#include <fmt/format.h>

#include <random>

namespace xr {

namespace {

constexpr std::string_view kFormatMessage =
    "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).";

// Gives -1 for a character that is no hex digit, which the caller turns into a format error.
int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The 32 digits in text order, or throws.
std::array<std::uint8_t, 16> text_order_bytes(std::string_view text) {
    // Braces count only around 36 characters: 32 bare digits in braces make 34, match no accepted
    // length and are refused.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
        text = text.substr(1, 36);
    }
    std::string digits;
    if (text.size() == 36) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool hyphen_place = i == 8 || i == 13 || i == 18 || i == 23;
            // One comparison catches both mistakes, a missing hyphen at a group border and a stray
            // one inside a group. After the loop exactly 32 characters are left, not yet checked
            // to be hex.
            if (hyphen_place != (text[i] == '-')) {
                throw GuidFormatError(std::string(kFormatMessage));
            }
            if (!hyphen_place) {
                digits.push_back(text[i]);
            }
        }
    } else if (text.size() == 32) {
        digits = std::string(text);
    } else {
        throw GuidFormatError(std::string(kFormatMessage));
    }
    std::array<std::uint8_t, 16> out{};
    for (std::size_t i = 0; i < 16; ++i) {
        const int hi = hex_value(digits[2 * i]);
        const int lo = hex_value(digits[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            throw GuidFormatError(std::string(kFormatMessage));
        }
        out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return out;
}

// Text order and mixed order differ by reversing each of the first three groups; the swap is its own
// inverse.
Guid::Bytes swap_first_groups(Guid::Bytes b) {
    // For example, the text 00112233-4455-6677 is read as 00 11 22 33 44 55 66 77 and becomes 33
    // 22 11 00 55 44 77 66. Bytes 8 to 15 stay in place.
    std::swap(b[0], b[3]);
    std::swap(b[1], b[2]);
    std::swap(b[4], b[5]);
    std::swap(b[6], b[7]);
    return b;
}

}  // namespace

Guid Guid::parse(std::string_view text) {
    return Guid(swap_first_groups(text_order_bytes(text)));
}

Guid Guid::new_guid() {
    // Each thread has its own engine, seeded on first use, so concurrent calls share no generator
    // state.
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t r = engine();
        for (std::size_t j = 0; j < 8; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(r >> (8 * j));
        }
    }
    // Version 4, variant 1 (the version nibble sits in the high byte of the third group).
    bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);
    // Keeps six random bits and gives 0x80 to 0xBF, so the fourth group of the text begins with 8,
    // 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

std::string Guid::to_string() const {
    const Bytes t = swap_first_groups(bytes_);
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out.push_back('-');
        }
        out += fmt::format("{:02x}", t[i]);
    }
    return out;
}

}  // namespace xr
