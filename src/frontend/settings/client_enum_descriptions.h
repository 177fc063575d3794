// The codec and colour-space choices as the data binding names them (the settings page and the store
// publish them under key paths).
#pragma once

#include <array>
#include <string_view>

#include "platform/binding/value.h"
#include "runtime/client/core/codec_settings.h"

template <>
struct binding::EnumDescription<tevrin::CodecSettings> {
    using E = tevrin::CodecSettings;
    static constexpr std::string_view type_name = "CodecSettings";
    static constexpr std::array entries{
        binding::EnumEntry<E>{E::Auto, "Auto"},           binding::EnumEntry<E>{E::H264, "H264"},
        binding::EnumEntry<E>{E::H265, "H265"},           binding::EnumEntry<E>{E::AV1, "AV1"},
        binding::EnumEntry<E>{E::AV1_10Bit, "AV1_10Bit"}, binding::EnumEntry<E>{E::H265_10Bit, "H265_10Bit"},
    };
};

template <>
struct binding::EnumDescription<tevrin::ColorSpaceSetting> {
    using E = tevrin::ColorSpaceSetting;
    static constexpr std::string_view type_name = "ColorSpaceSetting";
    static constexpr std::array entries{
        binding::EnumEntry<E>{E::Gamma, "Gamma"},
        binding::EnumEntry<E>{E::Linear, "Linear"},
    };
};
