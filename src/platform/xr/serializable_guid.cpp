/*
 * Packs a GUID's sixteen bytes into two 64-bit halves and unpacks them in the same order, so a
 * round trip restores them.
 */
#include "platform/xr/serializable_guid.h"

#include <fmt/format.h>

namespace xr {

SerializableGuid::SerializableGuid(const Guid& guid) {
    const auto& b = guid.bytes();
    // Runs from the highest byte down so that byte 0 ends up lowest: bytes 1, 2 and then zeros
    // give a guid_low of 0x0201.
    for (int i = 7; i >= 0; --i) {
        guid_low = (guid_low << 8) | b[static_cast<std::size_t>(i)];
        guid_high = (guid_high << 8) | b[static_cast<std::size_t>(i) + 8];
    }
}

Guid SerializableGuid::guid() const {
    Guid::Bytes b{};
    for (std::size_t i = 0; i < 8; ++i) {
        b[i] = static_cast<std::uint8_t>(guid_low >> (8 * i));
        b[i + 8] = static_cast<std::uint8_t>(guid_high >> (8 * i));
    }
    return Guid(b);
}

std::string SerializableGuid::to_string() const {
    return fmt::format("{:016X}-{:016X}", guid_low, guid_high);
}

}  // namespace xr
