/*
 * Turns the argument list into either the options to run with or an exit code and the text to
 * print. Validators judge the values while CLI11 parses, parse_options() turns the exceptions that
 * come out of the parse into results, and the conflict between --script and --connect is checked
 * once the parse has succeeded. Nothing is printed and the process is not ended here; both are
 * left to the caller.
 */
#include "client_options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "client_log.h"
#include "frontend/settings/data_source_settings.h"
#include "platform/text/escape.h"
#include "platform/text/number.h"

namespace app {

namespace {

constexpr const char* kProgram = "tevrin-client";

// Zero passes the parser's lower bound and is refused by the second test, since 0 in ClientOptions
// already stands for the native library's default: "1.5" gives 1.5, while "0" and "abc" give
// nullopt.
std::optional<double> parse_seconds(const std::string& text) {
    const auto value = text::parse_double(text, 0.0);
    return value && *value > 0 ? value : std::nullopt;
}

const CLI::Validator& seconds_check() {
    // CLI11 takes an empty result as approval and any other text as the reason for refusal. The
    // check only judges the text; CLI11 itself converts it for session_seconds.
    static const CLI::Validator check(
        [](const std::string& text) {
            return parse_seconds(text) ? std::string() : "needs a number of seconds above 0";
        },
        "");
    return check;
}

// An empty folder name would silently mean the default directory.
const CLI::Validator& folder_check() {
    static const CLI::Validator check(
        [](const std::string& text) { return text.empty() ? std::string("needs a folder") : std::string(); },
        "");
    return check;
}

// The name is saved in the settings record, which must load again at the next start.
const CLI::Validator& device_name_check() {
    static const CLI::Validator check(
        [](const std::string& text) {
            return tevrin::DataSourceSettings::CanHoldDeviceName(text)
                       ? std::string()
                       : std::string("is longer than the settings record can hold (64 KiB as JSON)");
        },
        "");
    return check;
}

// CLI11's texts start with the exception's name; the option and the reason are what a user needs.
std::string usage_error_line(const CLI::ParseError& error) {
    std::string text = error.what();
    // Trailing line ends go before the escaping, which would otherwise show them in the middle of
    // the line, ahead of the "--help" hint.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    // The text may quote an argument, which is whatever was typed: it stays on the one line, shown.
    return std::string(kProgram) + ": " + text::escape_inline(text) + " (see " + kProgram + " --help)";
}

}  // namespace

std::string client_version() {
    return TEVRIN_CLIENT_VERSION;
}

ParsedOptions parse_options(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    auto& options = parsed.options;
    // CLI11 keeps references to these locals and writes them during the parse, so they must live
    // as long as cli is used. They reach the options only after all checks have passed.
    std::string connect;
    std::string data_dir;
    std::string script;

    CLI::App cli(
        "Streams a session from a remote rendering server to this headset.\n\n"
        "Without --connect the client starts its scene and reads console commands, one a line,\n"
        "from standard input or from --script FILE; the command \"help\" lists them.",
        kProgram);
    // The sizes follow the constants: 4 << 20 bytes shifted back by 20 gives 4 MiB a file, and (1
    // + 4) * 4 gives 20 MiB for the current file and the four kept ones.
    cli.footer(fmt::format(
        "--connect exits with 0 after \"Disconnected\", 1 after \"Unable to connect\" and 2 after\n"
        "\"Invalid IP Address\"; a command line that is not understood exits with 64; a data\n"
        "directory in use by another tevrin-client exits with 75 at once, changing nothing, one that\n"
        "cannot be locked with 73, and none found with 78. The log is {0} in the data\n"
        "directory, at most {1} MiB a file: the earlier ones are {0}.1 (the newest, the\n"
        "previous run's at start) to .{2}, {3} MiB in all; warnings and errors also go to standard error.\n"
        "The data directory defaults to $XDG_DATA_HOME/tevrin-client or $HOME/.local/share/tevrin-client,\n"
        "each only when it is an absolute path.",
        kLogFileName, kLogFileBytes >> 20, kKeptLogFiles, (1 + kKeptLogFiles) * (kLogFileBytes >> 20)));
    cli.get_formatter()->column_width(32);
    cli.set_help_flag("-h,--help", "show this text and exit");
    cli.set_version_flag("--version", std::string(kProgram) + " " + client_version(),
                         "show the version and exit");
    auto* connect_option =
        cli.add_option(
               "--connect", connect,
               "type TEXT (IP or host name, :PORT optional) into the address field, press Connect, exit")
            ->type_name("TEXT");
    cli.add_option("--data-dir", data_dir, "keep the data and the log in DIR")
        ->type_name("DIR")
        ->check(folder_check());
    cli.add_option("--device-name", options.device_name, "the name to report (default: the host name)")
        ->type_name("NAME")
        ->check(device_name_check());
    cli.add_option("--session-seconds", options.session_seconds, "the native session's length (default 3)")
        ->type_name("SECONDS")
        ->check(seconds_check());
    // The description is emptied on a copy, which leaves CLI11's shared ExistingFile validator as
    // it is.
    cli.add_option("--script", script, "run console commands from FILE")
        ->type_name("FILE")
        ->check(CLI::Validator(CLI::ExistingFile).description(""));
    cli.add_flag("--verbose", options.verbose, "show the log's information lines too");

    // CLI11 reports --help and --version by exceptions that derive from ParseError. Their handlers
    // must stay ahead of the general one, or both requests would end as usage errors with exit
    // code 64.
    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        parsed.exit_code = 0;
        parsed.output = cli.help();
        if (!parsed.output.ends_with('\n')) {
            parsed.output += '\n';
        }
        return parsed;
    } catch (const CLI::CallForVersion& version) {
        // The exception carries the text given to set_version_flag().
        parsed.exit_code = 0;
        parsed.output = std::string(version.what()) + "\n";
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.exit_code = kUsageExitCode;
        parsed.error = usage_error_line(error) + "\n";
        return parsed;
    }
    // Counts the option rather than testing its text, so an empty address that was typed is still
    // passed on to the address field, while an absent option leaves options.connect unset.
    const bool connecting = connect_option->count() > 0;
    if (connecting && !script.empty()) {
        // A session on its own or the console: the script's commands would never run.
        parsed.exit_code = kUsageExitCode;
        // The error is built for its wording and not thrown, so this conflict reads like the ones
        // CLI11 finds by itself.
        parsed.error = usage_error_line(CLI::ExcludesError("--script", "--connect")) + "\n";
        return parsed;
    }
    if (connecting) {
        options.connect = connect;
    }
    options.data_dir = data_dir;
    options.script = script;
    return parsed;
}

}  // namespace app
