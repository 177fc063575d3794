/*
 * Alternates between console input and the scene's frames until the player reports that quitting
 * was requested. The input is asked without waiting, so a round with nothing to read goes to a
 * frame instead. Both the quit command and the end of input go through the player's quit(), and
 * the loop's condition picks that up. What is printed passes through out_, whose buffer escapes
 * control characters on the way to the caller's stream.
 */
#include "console.h"

#include <fmt/format.h>
#include <optional>
#include <ostream>
#include <string>

#include "platform/text/number.h"
#include "platform/text/words.h"

namespace app {

namespace {

// Scripts may hold empty lines and "#" comments.
bool is_blank_or_comment(const std::string& line) {
    // Trimmed first, so an indented "#" starts a comment too; one after a command is passed on as
    // an argument.
    const std::string_view content = text::trim(line);
    return content.empty() || content.front() == '#';
}

}  // namespace

std::string line_too_long() {
    return fmt::format("Line longer than {} KiB: skipped to its end, nothing done.",
                       ConsoleInput::kMaxLineBytes / 1024);
}

std::optional<double> parse_wait_seconds(const std::string& text) {
    constexpr double kLongestWaitSeconds = 3600.0;
    return text::parse_double(text, 0.0, kLongestWaitSeconds);
}

// out_ writes through escaping_, which must therefore be declared before it, and escaping_ uses
// the buffer of out, which has to outlive the console.
Console::Console(engine::Player& player, ConsoleInput& input, std::ostream& out)
    : player_(player), input_(input), escaping_(*out.rdbuf()), out_(&escaping_), pacer_(player) {
    add_builtin_commands();
}

void Console::add_builtin_commands() {
    commands_.add({"help", "", "list the commands", [this](const CommandArguments&) {
                       out_ << "Commands:\n";
                       // The table is read when help runs, so commands registered later are listed
                       // as well.
                       commands_.print_help(out_);
                       return CommandOutcome::done();
                   }});
    commands_.add({"quit", "", "save and quit", [this](const CommandArguments&) {
                       player_.quit();
                       return CommandOutcome::done();
                   }});
    commands_.add(
        {"wait", "SECONDS", "let the scene run for SECONDS seconds", [this](const CommandArguments& args) {
             // args[0] exists because the form has one required placeholder and match() refuses a
             // line without it.
             const auto seconds = parse_wait_seconds(args[0]);
             if (!seconds) {
                 return CommandOutcome::refused(kWaitSecondsRefusal);
             }
             pacer_.run_for(*seconds);
             return CommandOutcome::done();
         }});
}

void Console::prompt() {
    if (input_.is_terminal()) {
        // The prompt has no line end, so it is flushed explicitly to be visible before the user
        // types.
        out_ << "> " << std::flush;
    }
}

void Console::run() {
    // The scene's objects start, attach and lay out before any command can reach them.
    pacer_.settle();
    prompt();
    std::string line;
    while (!player_.quit_requested()) {
        switch (input_.next(line)) {
            case ConsoleInput::Status::Line:
                if (is_blank_or_comment(line)) {
                    break;
                }
                if (!input_.is_terminal()) {
                    out_ << "> " << line << "\n";  // a transcript shows what was asked
                }
                // The result is not used: a refused or unknown command has already printed its
                // reason, and a script carries on with its next line.
                commands_.run(line, out_);
                out_ << std::flush;
                if (!player_.quit_requested()) {
                    // The next command acts on the scene as this one's effects leave it.
                    pacer_.settle();
                    prompt();
                }
                break;
            case ConsoleInput::Status::TooLong:
                out_ << line_too_long() << "\n" << std::flush;
                pacer_.frame();
                prompt();
                break;
            case ConsoleInput::Status::NothingYet:
                pacer_.frame();
                break;
            case ConsoleInput::Status::End:
                if (input_.is_terminal()) {
                    out_ << "\n";  // the prompt's line
                }
                // Only requests the quit; the loop then ends by its own condition.
                player_.quit();
                break;
        }
    }
}

}  // namespace app
