// A 128-bit GUID in its mixed byte order: the first three groups least significant byte first, the last
// eight bytes in text order.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace xr {

class GuidFormatError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

class Guid {
  public:
    using Bytes = std::array<std::uint8_t, 16>;

    Guid() = default;
    explicit Guid(const Bytes& bytes) : bytes_(bytes) {}

    // Accepts 8-4-4-4-12 hyphenated text, optionally in braces, or 32 digits without hyphens; either case.
    // Throws GuidFormatError otherwise.
    static Guid parse(std::string_view text);
    static Guid new_guid();

    const Bytes& bytes() const { return bytes_; }
    bool empty() const { return bytes_ == Bytes{}; }
    // Lowercase 8-4-4-4-12 text.
    std::string to_string() const;

    bool operator==(const Guid&) const = default;

  private:
    Bytes bytes_{};
};

}  // namespace xr
