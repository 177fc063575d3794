// Switches between keyboard themes: each child of this object holds one theme, whose fifth child is shown
// only for the chosen theme.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"

namespace tevrin {

class KeyboardManager;

class ThemesChangerForTest : public engine::MonoBehaviour {
  public:
    engine::Ref<KeyboardManager> keyboardManager;

    // Throws std::out_of_range for a theme that does not exist or lacks a fifth child.
    void SelectTheme(std::int32_t target);
};

}  // namespace tevrin
