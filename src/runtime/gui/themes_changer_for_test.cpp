#include "runtime/gui/themes_changer_for_test.h"

#include "platform/engine/game_object.h"
#include "runtime/gui/keyboard_manager.h"

namespace tevrin {
namespace {
constexpr std::size_t kThemeMarkerChild = 4;
}

void ThemesChangerForTest::SelectTheme(std::int32_t target) {
    if (keyboardManager) {
        keyboardManager->InitKeyboard();
    }
    const auto& themes = game_object().children();
    for (engine::GameObject* theme : themes) {
        theme->children().at(kThemeMarkerChild)->set_active(false);
    }
    themes.at(static_cast<std::size_t>(target))->children().at(kThemeMarkerChild)->set_active(true);
}

}  // namespace tevrin
