// The console's commands: each registers its name, the form of its arguments and a one-line help, and the
// table checks a line against the form before the command runs, so that a line that is not understood
// changes nothing.
//
// A form is words separated by spaces: a lowercase word must be typed as it is ("dialog"), an uppercase
// word takes one argument ("SECONDS"), "[SECONDS]" one that may be left out (at the end only), and
// "TEXT..." the rest of the line as typed (last only). One name may have several forms ("wait SECONDS",
// "wait dialog [SECONDS]"); the first that fits runs, trying forms with more literal words first.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace app {

using CommandArguments = std::vector<std::string>;  // the placeholders' values, in order

// What a command says back: nothing when it did its work, else why it did nothing.
struct CommandOutcome {
    std::string error;
    bool ok() const { return error.empty(); }
    static CommandOutcome done() { return {}; }
    static CommandOutcome refused(std::string why) { return {std::move(why)}; }
};

struct Command {
    std::string name;
    std::string form;  // the arguments, e.g. "SECONDS"; empty for none
    std::string help;  // one line
    std::function<CommandOutcome(const CommandArguments&)> run;
};

class CommandTable {
  public:
    // Throws std::invalid_argument for a form that cannot be matched.
    void add(Command command);

    // Runs one line; false when the line was not understood or the command refused, with one line on out
    // that says why. Blank lines do nothing.
    bool run(std::string_view line, std::ostream& out) const;

    // "name form  help", one line a command form, in the order they were added.
    void print_help(std::ostream& out) const;

    const std::vector<Command>& commands() const { return commands_; }

  private:
    std::vector<Command> commands_;
};

}  // namespace app
