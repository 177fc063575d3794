/*
 * Matches a typed line against the argument forms of the registered commands and runs the first
 * that fits. tokens_of() splits a form into tokens, add() refuses forms that match() could not
 * handle in its single pass from left to right, and run() chooses among the commands that share
 * the typed name. Forms are stored as text and split again at each use. The order of registration
 * decides the order in the help and in usage lines, and which of two equally literal forms is
 * tried first.
 */
#include "command_table.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "platform/text/escape.h"
#include "platform/text/words.h"

namespace app {

namespace {

enum class TokenKind { Literal, Required, Optional, Rest };

// The text is a view into the form it was split from, so a token must not outlive that string.
struct FormToken {
    TokenKind kind;
    std::string_view text;
};

// A digit or a hyphen makes a word a literal: "MAX_SIZE" is a placeholder, "X2" is not. The cast
// is needed because isupper() is undefined for negative char values.
bool is_placeholder(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) != 0 || c == '_';
    });
}

// "dialog [SECONDS]" gives the literal "dialog" and the optional "SECONDS". The size tests demand
// a name inside the marks, so a bare "[]" or "..." is taken as a literal.
std::vector<FormToken> tokens_of(std::string_view form) {
    std::vector<FormToken> tokens;
    for (auto word = text::next_word(form); !word.empty(); word = text::next_word(form)) {
        if (word.size() > 2 && word.front() == '[' && word.back() == ']') {
            tokens.push_back({TokenKind::Optional, word.substr(1, word.size() - 2)});
        } else if (word.size() > 3 && word.substr(word.size() - 3) == "...") {
            tokens.push_back({TokenKind::Rest, word.substr(0, word.size() - 3)});
        } else if (is_placeholder(word)) {
            tokens.push_back({TokenKind::Required, word});
        } else {
            tokens.push_back({TokenKind::Literal, word});
        }
    }
    return tokens;
}

// The placeholders' values when the words fit the form.
std::optional<CommandArguments> match(const std::vector<FormToken>& form, std::string_view rest) {
    CommandArguments arguments;
    for (const auto& token : form) {
        // Takes all that is left with its inner spacing kept, but needs at least one character
        // other than blanks.
        if (token.kind == TokenKind::Rest) {
            const auto text = text::trim(rest);
            if (text.empty()) {
                return std::nullopt;
            }
            arguments.emplace_back(text);
            return arguments;
        }
        const auto word = text::next_word(rest);
        if (word.empty()) {
            // A missing optional adds no entry, so a command with one must check how many
            // arguments it got.
            if (token.kind == TokenKind::Optional) {
                continue;
            }
            return std::nullopt;
        }
        // Literals are compared and not passed on: "dialog 5" against "dialog [SECONDS]" gives
        // just {"5"}.
        if (token.kind == TokenKind::Literal) {
            if (word != token.text) {
                return std::nullopt;
            }
        } else {
            arguments.emplace_back(word);
        }
    }
    if (!text::trim(rest).empty()) {
        return std::nullopt;  // more words than the form takes
    }
    return arguments;
}

std::size_t literal_count(std::string_view form) {
    const auto tokens = tokens_of(form);
    return static_cast<std::size_t>(std::count_if(
        tokens.begin(), tokens.end(), [](const FormToken& t) { return t.kind == TokenKind::Literal; }));
}

std::string usage_of(const Command& command) {
    return command.form.empty() ? command.name : command.name + " " + command.form;
}

}  // namespace

// match() does not backtrack. In "[A] B" a single word would go to A and leave B without one, so
// nothing but optionals may follow an optional. All checks come before the push, so a refused
// command leaves the table unchanged.
void CommandTable::add(Command command) {
    const auto tokens = tokens_of(command.form);
    bool optional_seen = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const bool last = i + 1 == tokens.size();
        if ((tokens[i].kind == TokenKind::Rest && !last) ||
            (optional_seen && tokens[i].kind != TokenKind::Optional)) {
            throw std::invalid_argument("command form cannot be matched: " + usage_of(command));
        }
        optional_seen = optional_seen || tokens[i].kind == TokenKind::Optional;
    }
    if (command.name.empty() || !command.run) {
        throw std::invalid_argument("a command needs a name and something to run");
    }
    commands_.push_back(std::move(command));
}

bool CommandTable::run(std::string_view line, std::ostream& out) const {
    std::string_view rest = line;
    const auto name = text::next_word(rest);
    if (name.empty()) {
        return true;
    }
    // These point into commands_, so they hold only while no command is added.
    std::vector<const Command*> named;
    for (const auto& command : commands_) {
        if (command.name == name) {
            named.push_back(&command);
        }
    }
    if (named.empty()) {
        out << "Unknown command " << text::quoted(name) << "; \"help\" lists the commands.\n";
        return false;
    }
    // A form that spells out a word is tried before one that takes any word in its place, whatever the
    // order they were added in: "wait dialog" is not "wait SECONDS" with SECONDS "dialog".
    std::vector<const Command*> by_literals = named;
    // The stable sort keeps the order of registration among forms with equally many literals. Only
    // the copy is sorted; the usage line below reads the unsorted list.
    std::stable_sort(by_literals.begin(), by_literals.end(), [](const Command* a, const Command* b) {
        return literal_count(a->form) > literal_count(b->form);
    });
    for (const Command* command : by_literals) {
        // match() gets its own copy of the view, so each form starts at the first argument. Once a
        // form fits, its outcome is final: a refusal does not lead on to the next form.
        if (const auto arguments = match(tokens_of(command->form), rest)) {
            const auto outcome = command->run(*arguments);
            if (!outcome.ok()) {
                out << name << ": " << outcome.error << "\n";
            }
            return outcome.ok();
        }
    }
    out << "Usage: " << usage_of(*named.front());
    for (std::size_t i = 1; i < named.size(); ++i) {
        out << " | " << usage_of(*named[i]);
    }
    out << "\n";
    return false;
}

// Two passes: the first finds the widest usage, the second pads to it plus two. With "wait
// SECONDS" (12) the widest, "quit" (4) is followed by 10 spaces.
void CommandTable::print_help(std::ostream& out) const {
    std::size_t width = 0;
    for (const auto& command : commands_) {
        width = std::max(width, usage_of(command).size());
    }
    for (const auto& command : commands_) {
        const auto usage = usage_of(command);
        out << "  " << usage << std::string(width - usage.size() + 2, ' ') << command.help << "\n";
    }
}

}  // namespace app
