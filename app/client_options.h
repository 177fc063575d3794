// The client program's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ClientOptions {
    // Typed into the home page's address field as it is: a host name or an address, with or without port.
    std::optional<std::string> connect;
    std::filesystem::path data_dir;  // empty: the default data directory
    std::string device_name;         // empty: the host name
    double session_seconds = 0.0;    // native session length; 0: the native library's default
    std::filesystem::path script;    // empty: console commands come from standard input
    bool verbose = false;            // information lines on standard error too
};

// Exit status of a command line that was not understood.
inline constexpr int kUsageExitCode = 64;
// Exit status of --connect by the dialog that ended it.
inline constexpr int kDisconnectedExitCode = 0;
inline constexpr int kUnableToConnectExitCode = 1;
inline constexpr int kInvalidAddressExitCode = 2;

struct ParsedOptions {
    ClientOptions options;
    // Set when the program ends right away: after --help or --version (0, the text on standard output) or
    // after a usage error (kUsageExitCode, one line for standard error).
    std::optional<int> exit_code;
    std::string output;
    std::string error;
};

// The arguments without the program name.
ParsedOptions parse_options(const std::vector<std::string>& arguments);

std::string client_version();

}  // namespace app
