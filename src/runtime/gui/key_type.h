// What a key of the virtual keyboard does when it is pressed.
#pragma once

#include <cstdint>

namespace tevrin {

enum class KeyType : std::int32_t {
    Character = 0,          // sends its label, upper- or lower-cased by the shift state
    Backspace = 1,          // sends "Backspace"
    Enter = 2,              // sends "Enter"
    Space = 3,              // sends "Space"
    Shift = 4,              // toggles the keyboard's shift state
    Emoji = 5,              // does nothing
    AdditionalSymbols = 6,  // toggles the page of additional symbols
};

}  // namespace tevrin
