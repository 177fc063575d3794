/*
 * Runs the client on a thread of its own with a FIFO as its script, which stays open between
 * commands because this side holds a write end until quit() sends the last line, closes it and
 * joins.
 */
#include "background_client.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace test_support {

BackgroundClient::BackgroundClient(std::vector<std::string> arguments) {
    const auto script = script_dir_ / "commands";
    if (::mkfifo(script.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make a FIFO");
    }
    // Read-write: neither end waits for the other to open.
    script_ = ::open(script.c_str(), O_RDWR | O_CLOEXEC);
    if (script_ < 0) {
        throw std::runtime_error("cannot open the FIFO");
    }
    arguments.insert(arguments.end(), {"--script", script.string()});
    // Started last, since a throw above skips the destructor and a joinable thread would then end
    // the process.
    thread_ = std::thread([this, arguments = std::move(arguments)] { run_ = run_client(arguments); });
}

BackgroundClient::~BackgroundClient() {
    quit();
}

bool BackgroundClient::wait_until_started(const std::filesystem::path& data_dir, int timeout_seconds) const {
    const auto log_file = data_dir / "tevrin-client.log";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    std::error_code error;
    // An existing but empty log does not count yet.
    while (!std::filesystem::exists(log_file, error) || std::filesystem::file_size(log_file, error) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

const ClientRun& BackgroundClient::quit() {
    // A second call, such as the destructor's after a test's own, skips both steps and returns the
    // same result.
    if (script_ >= 0) {
        const bool written = ::write(script_, "quit\n", 5) == 5;
        ::close(script_);
        script_ = -1;
        (void)written;  // a client that already ended reads nothing
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    // The thread fills run_, so it is read only after the join.
    return run_;
}

}  // namespace test_support
