// The scene as the console shows it: the panel and its visible page, the dialog, the toasts and the
// keyboard, as text.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/dialog.h"
#include "scene/menu_scene.h"

namespace app {

// The whole visible state, one item a line.
void print_scene(const MenuScene& scene, std::ostream& out);

// The tab bar's buttons, in their order.
std::vector<engine::GameObject*> tab_buttons(const MenuScene& scene);

// The dialogs shown now, and one of them as text: its header, body and buttons.
std::vector<ui::Dialog*> shown_dialogs(const MenuScene& scene);
std::string describe_dialog(const ui::Dialog& dialog);
// What a command that would press behind an open dialog answers: only the dialog's buttons take presses.
inline constexpr const char* kDialogOpenRefusal = "a dialog is open; press one of its buttons first";

// The toasts that are up, oldest first.
std::vector<engine::GameObject*> shown_toasts(const MenuScene& scene);
std::string describe_toast(const engine::GameObject& toast);

// Prints dialogs and toasts as they appear, late in each frame.
class SceneAnnouncer final : public engine::MonoBehaviour {
  public:
    void watch(const MenuScene& scene, std::ostream& out) {
        scene_ = &scene;
        out_ = &out;
    }
    void LateUpdate() override;

  private:
    const MenuScene* scene_ = nullptr;
    std::ostream* out_ = nullptr;
    // Announced and still shown, with what they said: a pooled dialog handed out again says something new.
    std::vector<std::pair<engine::Ref<ui::Dialog>, std::string>> dialogs_;
    std::vector<engine::Ref<engine::GameObject>> toasts_;
};

}  // namespace app
