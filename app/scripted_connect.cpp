#include "scripted_connect.h"

#include <array>
#include <ostream>
#include <utility>

#include "client_options.h"
#include "frame_pacer.h"
#include "frontend/managers/connection_manager.h"
#include "keyboard_typist.h"
#include "platform/text/escape.h"
#include "scene_commands.h"
#include "scene_report.h"

namespace app {

namespace {

// Exit status when the scene itself does not let the road be walked (sysexits' "internal software error").
constexpr int kSoftwareExitCode = 70;

using Ending = std::pair<const char*, int>;
constexpr std::array kEndings{
    Ending{tevrin::ConnectionManager::DISCONNECTED_HEADER, kDisconnectedExitCode},
    Ending{tevrin::ConnectionManager::UNABLE_TO_CONNECT_HEADER, kUnableToConnectExitCode},
    Ending{tevrin::ConnectionManager::INVALID_IP_HEADER, kInvalidAddressExitCode},
};

// The dialog that ends the road, when one is up; others (such as the history's own error dialog) give way.
ui::Dialog* ending_dialog(const MenuScene& scene, int& exit_code) {
    for (ui::Dialog* dialog : shown_dialogs(scene)) {
        for (const auto& [header, code] : kEndings) {
            if (dialog->header() == header) {
                exit_code = code;
                return dialog;
            }
        }
    }
    return nullptr;
}

int stuck(const CommandOutcome& outcome, const char* step, std::ostream& err) {
    err << "tevrin-client: --connect: cannot " << step << ": " << outcome.error << "\n";
    return kSoftwareExitCode;
}

}  // namespace

int run_scripted_connect(engine::Player& player, const MenuScene& scene, const std::string& text,
                         std::ostream& out, std::ostream& err) {
    FramePacer pacer(player);
    const int code = [&] {
        // The scene's objects start in the first frame.
        pacer.frame();
        if (const auto missing = KeyboardTypist(*scene.keyboard, *scene.pointer).untypable(text)) {
            err << "tevrin-client: --connect: the keyboard has no key for " << text::quoted(*missing)
                << " (see tevrin-client --help)\n";
            return kUsageExitCode;
        }
        if (auto outcome = select_field(scene, names::kAddressField); !outcome.ok()) {
            return stuck(outcome, "select the address field", err);
        }
        pacer.frame();
        if (auto outcome = type_text(scene, text); !outcome.ok()) {
            return stuck(outcome, "type the address", err);
        }
        pacer.frame();
        // Enter puts the keyboard away, so it stands in front of nothing when the session is over.
        if (auto outcome = press_enter(scene); !outcome.ok()) {
            return stuck(outcome, "press Enter", err);
        }
        pacer.frame();
        if (auto outcome = press_control(scene, names::kConnectButton); !outcome.ok()) {
            return stuck(outcome, "press Connect", err);
        }
        int exit_code = kSoftwareExitCode;
        ui::Dialog* dialog = nullptr;
        while (!player.quit_requested() && (dialog = ending_dialog(scene, exit_code)) == nullptr) {
            pacer.frame();
        }
        if (dialog == nullptr) {
            err << "tevrin-client: --connect: the application quit before the session ended\n";
            return kSoftwareExitCode;
        }
        out << text::escape_lines(dialog->header()) << "\n"
            << text::escape_lines(dialog->body()) << "\n"
            << std::flush;
        if (auto outcome = press_control(scene, "OK"); !outcome.ok()) {
            return stuck(outcome, "press OK", err);
        }
        pacer.frame();
        return exit_code;
    }();
    player.quit();
    return code;
}

}  // namespace app
