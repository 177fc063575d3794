// The kind of display the user wants: passthrough (AR), virtual background (VR) or what the headset has.
#pragma once

#include <cstdint>

namespace tevrin {

enum class TevrinDisplayMode : std::int32_t { AR = 0, VR = 1, Auto = 2 };

}  // namespace tevrin
