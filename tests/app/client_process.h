// Runs the real tevrin-client with its standard input, output and error on pipes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct ClientRun {
    int exit_code = -1;  // -1: it did not end by itself in time and was killed
    std::string out;
    std::string err;
    long peak_memory_kib = -1;  // the program's peak resident memory
};

// Writes input to the program's standard input and closes it; waits at most timeout_seconds.
ClientRun run_client(const std::vector<std::string>& arguments, const std::string& input = "",
                     int timeout_seconds = 30);
// The same for the program at `binary`.
ClientRun run_program(const std::string& binary, const std::vector<std::string>& arguments,
                      const std::string& input = "", int timeout_seconds = 30);
// The client started in working_dir with only `environment` ("NAME=value" each) for its environment.
ClientRun run_client_in(const std::filesystem::path& working_dir, const std::vector<std::string>& environment,
                        const std::vector<std::string>& arguments, const std::string& input = "",
                        int timeout_seconds = 30);

std::vector<std::string> lines_of(const std::string& text);
// The program's transcript cut at each echoed command ("> ..."): entry i holds what the i-th command
// printed. What comes before the first command is left out.
std::vector<std::vector<std::string>> printed_per_command(const std::string& out);

// A loopback port that was free a moment ago and has no listener now.
std::uint16_t refusing_port();

}  // namespace test_support
