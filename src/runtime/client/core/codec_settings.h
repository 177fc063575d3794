// Video codec and colour space choices; their numbers are stored in the saved settings, so they are fixed.
#pragma once

#include <cstdint>

namespace tevrin {

enum class CodecSettings : std::int32_t {
    Auto = 0,
    H264 = 1,
    H265 = 2,
    AV1 = 3,
    AV1_10Bit = 4,
    H265_10Bit = 5,
};

enum class ColorSpaceSetting : std::int32_t {
    Gamma = 0,
    Linear = 1,
};

}  // namespace tevrin
