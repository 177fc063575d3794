// tevrin-sample-server: a stand-in for the rendering server's signaling endpoint, for demos.
#include <iostream>
#include <string>
#include <vector>

#include "platform/text/number.h"
#include "sample_server.h"

namespace {

const char* kUsage =
    "Usage: tevrin-sample-server [--port N] [--hold-seconds S] [--accept-seconds S]\n"
    "\n"
    "Listens on 127.0.0.1 (port N, default any free one, printed on the first line), serves one\n"
    "client: expects its announcement, sends an SDP offer with a video section and three ICE\n"
    "candidates, logs the answer and the client's candidates, and closes when the client does or\n"
    "after S seconds (default 10). Waits at most --accept-seconds (default 30) for the client.\n"
    "Both take at most 86400 seconds.\n"
    "Exits 0 when the client answered and sent a candidate, 1 otherwise.\n";

// Keeps the waits far from what the clock can count.
constexpr long kMaxSeconds = 86400;

// Sets `value` to 0 on failure, so only the returned flag tells a typed 0 from text that did not
// parse.
bool parse_number(const std::string& text, long& value) {
    const auto parsed = text::parse_integer<long>(text, 0);
    value = parsed.value_or(0);
    return parsed.has_value();
}

}  // namespace

// Reads name and number pairs, runs one session and maps the outcome to the exit status: 0 for
// success or help, 1 for a failed session or an exception, 2 for bad arguments. A repeated option
// overwrites its earlier value.
int main(int argc, char** argv) {
    sample_server::Options options;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto& name = arguments[i];
        if (name == "--help" || name == "-h") {
            std::cout << kUsage;
            return 0;
        }
        long value = 0;
        // The bounds test comes first, so an option at the very end does not index past
        // `arguments`.
        if (i + 1 >= arguments.size() || !parse_number(arguments[i + 1], value)) {
            std::cerr << "tevrin-sample-server: " << name << " needs a number\n\n" << kUsage;
            return 2;
        }
        // Steps onto the value; the loop's own increment then reaches the next name. For `--port
        // 8080 --hold-seconds 5` the names sit at 0 and 2.
        ++i;
        const bool seconds = name == "--hold-seconds" || name == "--accept-seconds";
        // Must precede the narrowing cast below: 65536 would wrap to port 0, which asks for any
        // free port.
        if ((name == "--port" && value > 65535) || (seconds && value > kMaxSeconds)) {
            std::cerr << "tevrin-sample-server: " << name << " is out of range\n\n" << kUsage;
            return 2;
        }
        if (name == "--port") {
            options.port = static_cast<std::uint16_t>(value);
        } else if (name == "--hold-seconds") {
            options.hold = std::chrono::seconds(value);
        } else if (name == "--accept-seconds") {
            options.accept_timeout = std::chrono::seconds(value);
        } else {
            std::cerr << "tevrin-sample-server: unknown option " << name << "\n\n" << kUsage;
            return 2;
        }
    }

    try {
        // std::endl flushes, so a process reading this output through a pipe learns the port while
        // the server still waits for its client.
        const auto summary = sample_server::serve(
            options, [](std::uint16_t port) { std::cout << "listening on 127.0.0.1:" << port << std::endl; },
            [](const std::string& line) { std::cout << "[server] " << line << std::endl; });
        std::cout << "[server] summary: announcement " << (summary.announced ? "received" : "missing")
                  << ", answer " << (summary.answer ? "received" : "missing") << ", "
                  << summary.candidates.size() << " client candidate(s)" << std::endl;
        return summary.succeeded() ? 0 : 1;
    } catch (const std::exception& error) {
        // Errors inside the session come back in the summary instead; what lands here is, for
        // example, a port that could not be bound.
        std::cerr << "tevrin-sample-server: " << error.what() << "\n";
        return 1;
    }
}
