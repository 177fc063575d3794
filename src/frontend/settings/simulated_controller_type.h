// The controller that the input simulator stands in for: the value type of the "ControllerType" command.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/binding/value.h"

namespace tevrin {

// Gives each simulated controller type a fixed number and a text name for the binding layer. The
// enumeration holds the numbers, and the description below pairs every one of them with its
// enumerator's spelling. A new controller needs an entry in both places.
enum class SimulatedControllerType : std::int32_t {
    Quest3 = 0,
    QuestPro = 1,
    MagicLeap2 = 2,
    Quest2 = 3,
    Lenovo_VRX = 4,
    Pico_4_Ultra = 5,
    HTC_Vive_Focus_3 = 6,
    HTC_Vive_Focus_Vision = 7,
    Meta_Quest_3S = 8,
    HTC_Vive_XR_Elite = 9,
    Sony_PSVR_2_Sense = 10,
};

}  // namespace tevrin

// The specialisation stands outside the tevrin namespace because the template belongs to binding.
// It must be visible wherever the description of this type is used.
template <>
struct binding::EnumDescription<tevrin::SimulatedControllerType> {
    using E = tevrin::SimulatedControllerType;
    static constexpr std::string_view type_name = "SimulatedControllerType";
    // The array takes its size from the list, so no count needs adjusting.
    static constexpr std::array entries{
        binding::EnumEntry<E>{E::Quest3, "Quest3"},
        binding::EnumEntry<E>{E::QuestPro, "QuestPro"},
        binding::EnumEntry<E>{E::MagicLeap2, "MagicLeap2"},
        binding::EnumEntry<E>{E::Quest2, "Quest2"},
        binding::EnumEntry<E>{E::Lenovo_VRX, "Lenovo_VRX"},
        binding::EnumEntry<E>{E::Pico_4_Ultra, "Pico_4_Ultra"},
        binding::EnumEntry<E>{E::HTC_Vive_Focus_3, "HTC_Vive_Focus_3"},
        binding::EnumEntry<E>{E::HTC_Vive_Focus_Vision, "HTC_Vive_Focus_Vision"},
        binding::EnumEntry<E>{E::Meta_Quest_3S, "Meta_Quest_3S"},
        binding::EnumEntry<E>{E::HTC_Vive_XR_Elite, "HTC_Vive_XR_Elite"},
        binding::EnumEntry<E>{E::Sony_PSVR_2_Sense, "Sony_PSVR_2_Sense"},
    };
};
