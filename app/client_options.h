// The client program's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ServerEndpoint {
    std::string address;  // IPv4 literal
    std::uint16_t port = 0;
};

struct ClientOptions {
    std::optional<ServerEndpoint> connect;
    std::filesystem::path data_dir;  // empty: the default data directory
    std::string device_name;         // empty: the host name
    double session_seconds = 0.0;    // native session length; 0: the native library's default
    bool help = false;
};

struct ParsedOptions {
    ClientOptions options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions parse_options(const std::vector<std::string>& arguments);
std::string usage();

}  // namespace app
