#include "client_options.h"

#include <arpa/inet.h>

#include <charconv>
#include <cmath>

namespace app {

namespace {

std::optional<ServerEndpoint> parse_endpoint(const std::string& text) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    ServerEndpoint endpoint{text.substr(0, colon), 0};
    in_addr parsed{};
    if (::inet_pton(AF_INET, endpoint.address.c_str(), &parsed) != 1) {
        return std::nullopt;
    }
    const char* begin = text.data() + colon + 1;
    const char* end = text.data() + text.size();
    unsigned port = 0;
    const auto [ptr, error] = std::from_chars(begin, end, port);
    if (begin == end || error != std::errc{} || ptr != end || port == 0 || port > 65535) {
        return std::nullopt;
    }
    endpoint.port = static_cast<std::uint16_t>(port);
    return endpoint;
}

std::optional<double> parse_seconds(const std::string& text) {
    double value = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || ptr != text.data() + text.size() || !std::isfinite(value) ||
        value <= 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string usage() {
    return "Usage: tevrin-client [options]\n"
           "\n"
           "Streams a session from a remote rendering server to this headset.\n"
           "\n"
           "Options:\n"
           "  --connect ADDRESS:PORT  connect to the server's signaling endpoint at this IPv4 address\n"
           "                          and port, run one session and exit (0: it ended normally,\n"
           "                          1: it failed)\n"
           "  --data-dir DIR          keep the application's data in DIR (default:\n"
           "                          $XDG_DATA_HOME/tevrin-client or ~/.local/share/tevrin-client)\n"
           "  --device-name NAME      the name this client reports (default: the host name)\n"
           "  --session-seconds S     how long the native player's session runs once the server's offer\n"
           "                          has arrived (default: the native library's, 3 s)\n"
           "  --help                  show this text\n";
}

ParsedOptions parse_options(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    auto& options = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name != "--connect" && name != "--data-dir" && name != "--device-name" &&
            name != "--session-seconds") {
            parsed.error = "unknown option: " + name;
            return parsed;
        }
        if (i + 1 >= arguments.size()) {
            parsed.error = name + " needs a value";
            return parsed;
        }
        const std::string& value = arguments[++i];
        if (name == "--connect") {
            options.connect = parse_endpoint(value);
            if (!options.connect) {
                parsed.error =
                    "--connect needs an IPv4 address and a port from 1 to 65535, such as 127.0.0.1:9999";
                return parsed;
            }
        } else if (name == "--data-dir") {
            options.data_dir = value;
        } else if (name == "--device-name") {
            options.device_name = value;
        } else {
            const auto seconds = parse_seconds(value);
            if (!seconds) {
                parsed.error = "--session-seconds needs a number of seconds above 0";
                return parsed;
            }
            options.session_seconds = *seconds;
        }
    }
    return parsed;
}

}  // namespace app
