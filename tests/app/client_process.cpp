#include "client_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace test_support {

namespace {

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        close_read();
        close_write();
    }
    void close_read() {
        if (read >= 0) {
            ::close(read);
            read = -1;
        }
    }
    void close_write() {
        if (write >= 0) {
            ::close(write);
            write = -1;
        }
    }
};

// "VmHWM:  1234 kB" in the process's status; -1 when it cannot be read.
long peak_memory_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// working_dir empty: the test's own.
ClientRun run(const std::string& binary, const std::vector<std::string>& arguments, const std::string& input,
              int timeout_seconds, char* const* environment, const std::filesystem::path& working_dir) {
    Pipe in;
    Pipe out;
    Pipe err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);
    if (!working_dir.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, working_dir.c_str());
    }

    std::vector<std::string> argv_text{binary};
    argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& text : argv_text) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + argv_text[0]);
    }
    in.close_read();
    out.close_write();
    err.close_write();

    // The client may end before it reads everything; a write to a closed pipe must not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    std::size_t written = 0;
    while (written < input.size()) {
        const auto count = ::write(in.write, input.data() + written, input.size() - written);
        if (count <= 0) {
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    in.close_write();

    ClientRun run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    bool killed = false;
    while (out.read >= 0 || err.read >= 0) {
        std::array<pollfd, 2> fds{pollfd{out.read, POLLIN, 0}, pollfd{err.read, POLLIN, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.peak_memory_kib = peak_memory_kib(pid);
            ::kill(pid, SIGKILL);
            killed = true;
            break;
        }
        ::poll(fds.data(), fds.size(), static_cast<int>(left.count()));
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const auto count = ::read(fds[i].fd, buffer, sizeof buffer);
            auto& pipe = i == 0 ? out : err;
            if (count > 0) {
                (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(count));
            } else {
                pipe.close_read();
            }
        }
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.exit_code = !killed && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (run.peak_memory_kib < 0) {
        run.peak_memory_kib = usage.ru_maxrss;  // KiB on Linux
    }
    return run;
}

}  // namespace

ClientRun run_client(const std::vector<std::string>& arguments, const std::string& input,
                     int timeout_seconds) {
    return run_program(TEVRIN_CLIENT_BINARY, arguments, input, timeout_seconds);
}

ClientRun run_program(const std::string& binary, const std::vector<std::string>& arguments,
                      const std::string& input, int timeout_seconds) {
    return run(binary, arguments, input, timeout_seconds, environ, {});
}

ClientRun run_client_in(const std::filesystem::path& working_dir, const std::vector<std::string>& environment,
                        const std::vector<std::string>& arguments, const std::string& input,
                        int timeout_seconds) {
    std::vector<std::string> texts(environment);
    std::vector<char*> variables;
    for (auto& text : texts) {
        variables.push_back(text.data());
    }
    variables.push_back(nullptr);
    return run(TEVRIN_CLIENT_BINARY, arguments, input, timeout_seconds, variables.data(), working_dir);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::vector<std::string>> printed_per_command(const std::string& out) {
    std::vector<std::vector<std::string>> printed;
    for (const auto& line : lines_of(out)) {
        if (line.starts_with("> ")) {
            printed.emplace_back();
        } else if (!printed.empty()) {
            printed.back().push_back(line);
        }
    }
    return printed;
}

std::uint16_t refusing_port() {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) {
        throw std::runtime_error("socket failed");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(probe);
    if (!bound) {
        throw std::runtime_error("no free loopback port");
    }
    return ntohs(address.sin_port);
}

}  // namespace test_support
