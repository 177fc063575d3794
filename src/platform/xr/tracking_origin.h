// The tracking-origin modes of the XR runtime: where the origin of tracked poses lies. A subsystem reports
// the modes it supports as a set of these flags.
#pragma once

#include <cstdint>
#include <string>

namespace xr {

enum class TrackingOriginModeFlags : std::uint32_t {
    Unknown = 0,
    Device = 1,
    Floor = 2,
    TrackingReference = 4,
    Unbounded = 8,
};

constexpr TrackingOriginModeFlags operator|(TrackingOriginModeFlags a, TrackingOriginModeFlags b) {
    return static_cast<TrackingOriginModeFlags>(static_cast<std::uint32_t>(a) |
                                                static_cast<std::uint32_t>(b));
}
constexpr TrackingOriginModeFlags operator&(TrackingOriginModeFlags a, TrackingOriginModeFlags b) {
    return static_cast<TrackingOriginModeFlags>(static_cast<std::uint32_t>(a) &
                                                static_cast<std::uint32_t>(b));
}
constexpr bool any(TrackingOriginModeFlags flags) {
    return flags != TrackingOriginModeFlags::Unknown;
}

// The mode's name ("Floor"); a combination lists its names joined by ", " ("Device, Floor"), bits without
// a name make the whole value print as its decimal number.
std::string to_string(TrackingOriginModeFlags flags);

}  // namespace xr
