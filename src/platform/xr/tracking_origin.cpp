/*
 * Turns a set of mode flags into text by taking each named bit out of the value in table order, so
 * the order of names follows the table.
 */
#include "platform/xr/tracking_origin.h"

#include <array>
#include <utility>

namespace xr {

std::string to_string(TrackingOriginModeFlags flags) {
    static constexpr std::array<std::pair<TrackingOriginModeFlags, const char*>, 4> kNames{{
        {TrackingOriginModeFlags::Device, "Device"},
        {TrackingOriginModeFlags::Floor, "Floor"},
        {TrackingOriginModeFlags::TrackingReference, "TrackingReference"},
        {TrackingOriginModeFlags::Unbounded, "Unbounded"},
    }};
    if (!any(flags)) {
        return "Unknown";
    }
    std::string names;
    auto rest = static_cast<std::uint32_t>(flags);
    for (const auto& [flag, name] : kNames) {
        const auto bit = static_cast<std::uint32_t>(flag);
        if ((rest & bit) != 0) {
            names += names.empty() ? name : std::string(", ") + name;
            rest &= ~bit;
        }
    }
    // A bit left over has no name: 9 gives "Device, Unbounded", while 17 leaves 16 and gives "17".
    return rest == 0 ? names : std::to_string(static_cast<std::uint32_t>(flags));
}

}  // namespace xr
