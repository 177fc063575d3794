// The console that drives the scene from a terminal: it runs the scene's frames and, between them, the
// commands that arrive, one a line. End of input quits as "quit" does.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "command_table.h"
#include "console_input.h"
#include "control_escaping_buffer.h"
#include "frame_pacer.h"
#include "platform/engine/player.h"

namespace app {

// The SECONDS of a wait: a number from 0 to 3600; nullopt for anything else, which is refused so.
std::optional<double> parse_wait_seconds(const std::string& text);
// The answer to a line longer than ConsoleInput::kMaxLineBytes, which runs nothing.
std::string line_too_long();
inline constexpr const char* kWaitSecondsRefusal = "SECONDS must be a number from 0 to 3600, such as 1.5";

class Console {
  public:
    // out: what the commands print (standard output in the program), with control characters escaped.
    Console(engine::Player& player, ConsoleInput& input, std::ostream& out);

    // Where the scene's commands register; help, quit and wait are there from the start.
    CommandTable& commands() { return commands_; }
    // For commands that print (the scene's state, dialogs as they appear) or let frames run.
    std::ostream& out() { return out_; }
    FramePacer& pacer() { return pacer_; }

    // Until the application quits. Lines that are not understood are reported and skipped.
    void run();

  private:
    void add_builtin_commands();
    void prompt();

    engine::Player& player_;
    ConsoleInput& input_;
    ControlEscapingBuffer escaping_;
    std::ostream out_;
    FramePacer pacer_;
    CommandTable commands_;
};

}  // namespace app
