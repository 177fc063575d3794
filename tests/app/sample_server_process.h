// The real tevrin-sample-server on a free loopback port, for one client. Its owner stops it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace test_support {

class SampleServerProcess {
  public:
    // Starts the server and waits until it says which port it listens on.
    SampleServerProcess() : SampleServerProcess(0) {}
    // On that port (0: any free one), such as the port of a server that served the client before.
    explicit SampleServerProcess(std::uint16_t port);
    ~SampleServerProcess();
    SampleServerProcess(const SampleServerProcess&) = delete;
    SampleServerProcess& operator=(const SampleServerProcess&) = delete;

    std::uint16_t port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    // Waits for the server to end by itself (it does once its client has gone); its exit status, or none
    // when it was still running after the time and had to be stopped.
    std::optional<int> finish(int timeout_seconds = 10);
    // What it printed, complete after finish().
    const std::string& output() const { return output_; }

  private:
    bool read_some(int timeout_ms);
    void stop();

    pid_t pid_ = -1;
    int out_ = -1;
    std::uint16_t port_ = 0;
    std::string output_;
};

}  // namespace test_support
