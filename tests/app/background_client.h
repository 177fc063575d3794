// A real tevrin-client left running while a test does something else: it reads its commands from a FIFO
// outside its data directory and runs until it is told to quit, at the latest when its owner ends.
#pragma once

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "client_process.h"
#include "support/temp_dir.h"

namespace test_support {

class BackgroundClient {
  public:
    // arguments: all of the program's but --script, which this adds.
    explicit BackgroundClient(std::vector<std::string> arguments);
    ~BackgroundClient();
    BackgroundClient(const BackgroundClient&) = delete;
    BackgroundClient& operator=(const BackgroundClient&) = delete;

    // Waits until the client has written a line to its log in data_dir: it holds the directory by then.
    // False when that did not happen in time.
    bool wait_until_started(const std::filesystem::path& data_dir, int timeout_seconds = 10) const;
    // Types "quit" and waits for the program to end.
    const ClientRun& quit();

  private:
    TempDir script_dir_;
    int script_ = -1;
    std::thread thread_;
    ClientRun run_;
};

}  // namespace test_support
