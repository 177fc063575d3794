// The bandwidth presets of the settings page; Advanced stands for a rate the user typed.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/binding/value.h"

namespace tevrin {

enum class BandwidthSettings : std::int32_t { Low = 0, Medium = 1, High = 2, Advanced = 3 };

}  // namespace tevrin

template <>
struct binding::EnumDescription<tevrin::BandwidthSettings> {
    static constexpr std::string_view type_name = "BandwidthSettings";
    static constexpr std::array entries{
        binding::EnumEntry<tevrin::BandwidthSettings>{tevrin::BandwidthSettings::Low, "Low"},
        binding::EnumEntry<tevrin::BandwidthSettings>{tevrin::BandwidthSettings::Medium, "Medium"},
        binding::EnumEntry<tevrin::BandwidthSettings>{tevrin::BandwidthSettings::High, "High"},
        binding::EnumEntry<tevrin::BandwidthSettings>{tevrin::BandwidthSettings::Advanced, "Advanced"},
    };
};
