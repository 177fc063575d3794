/*
 * Runs the sample server as a child process and collects its standard output and errors through
 * one pipe into output_. The constructor returns only once the server has printed its listening
 * line, from which the port is taken. After that, finish() reads until the pipe closes and
 * collects the exit code, while stop(), also run by the destructor, kills a child not yet reaped.
 * A value of -1 in out_ or pid_ marks that resource as already released.
 */
#include "sample_server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace test_support {

namespace {

constexpr int kStartSeconds = 10;

// Clamped at 0 because poll() takes a negative timeout as "wait forever": 2.5 s past the deadline
// gives 0, not -2500.
int remaining_ms(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

SampleServerProcess::SampleServerProcess(std::uint16_t port) {
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the server; the copies made by dup2 as
    // 1 and 2 stay open.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    std::vector<std::string> argv_text{
        TEVRIN_SAMPLE_SERVER_BINARY, "--port", std::to_string(port), "--hold-seconds", "20",
        "--accept-seconds",          "20"};
    // These pointers reach into argv_text, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& text : argv_text) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    const int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
    if (spawned != 0) {
        ::close(out_);
        throw std::runtime_error("cannot start " + argv_text[0]);
    }
    const std::regex listening(R"(listening on 127\.0\.0\.1:(\d+)\n)");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
    std::smatch match;
    while (!std::regex_search(output_, match, listening)) {
        if (!read_some(remaining_ms(deadline))) {
            // A throwing constructor runs no destructor, so the child is killed and reaped here.
            stop();
            throw std::runtime_error("the sample server did not start: " + output_);
        }
    }
    port_ = static_cast<std::uint16_t>(std::stoul(match[1].str()));
}

SampleServerProcess::~SampleServerProcess() {
    stop();
}

// False means timeout, error or end of output; only the latter two close out_, which is how
// finish() tells them apart.
bool SampleServerProcess::read_some(int timeout_ms) {
    if (out_ < 0) {
        return false;
    }
    pollfd fd{out_, POLLIN, 0};
    if (::poll(&fd, 1, timeout_ms) <= 0) {
        return false;
    }
    char buffer[4096];
    const auto count = ::read(out_, buffer, sizeof buffer);
    if (count <= 0) {
        ::close(out_);
        out_ = -1;
        return false;
    }
    output_.append(buffer, static_cast<std::size_t>(count));
    return true;
}

std::optional<int> SampleServerProcess::finish(int timeout_seconds) {
    if (pid_ < 0) {
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    while (out_ >= 0 && remaining_ms(deadline) > 0) {
        read_some(remaining_ms(deadline));
    }
    if (out_ >= 0) {
        stop();
        return std::nullopt;
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
}

void SampleServerProcess::stop() {
    if (out_ >= 0) {
        ::close(out_);
        out_ = -1;
    }
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

}  // namespace test_support
