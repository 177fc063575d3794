// The AR layer's serialisable form of a GUID: two 64-bit halves of its mixed byte order.
#pragma once

#include <cstdint>
#include <string>

#include "platform/xr/guid.h"

namespace xr {

struct SerializableGuid {
    // Bytes 0-7 of the mixed order read as a little-endian number.
    std::uint64_t guid_low = 0;
    // Bytes 8-15 read the same way.
    std::uint64_t guid_high = 0;

    SerializableGuid() = default;
    SerializableGuid(std::uint64_t low, std::uint64_t high) : guid_low(low), guid_high(high) {}
    explicit SerializableGuid(const Guid& guid);

    Guid guid() const;
    bool empty() const { return guid_low == 0 && guid_high == 0; }
    // The low half, a hyphen and the high half, each as 16 uppercase hexadecimal digits.
    std::string to_string() const;

    bool operator==(const SerializableGuid&) const = default;
};

}  // namespace xr
