// The three resolution presets of the settings page.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/binding/value.h"

namespace tevrin {

enum class ResolutionSettings : std::int32_t { Low = 0, Medium = 1, High = 2 };

}  // namespace tevrin

template <>
struct binding::EnumDescription<tevrin::ResolutionSettings> {
    static constexpr std::string_view type_name = "ResolutionSettings";
    static constexpr std::array entries{
        binding::EnumEntry<tevrin::ResolutionSettings>{tevrin::ResolutionSettings::Low, "Low"},
        binding::EnumEntry<tevrin::ResolutionSettings>{tevrin::ResolutionSettings::Medium, "Medium"},
        binding::EnumEntry<tevrin::ResolutionSettings>{tevrin::ResolutionSettings::High, "High"},
    };
};
