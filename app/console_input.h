// Console commands as they arrive, one a line, from a file descriptor (standard input or a script file),
// read without blocking so that the scene keeps running its frames while nobody types.
#pragma once

#include <string>

namespace app {

class ConsoleInput {
  public:
    enum class Status { Line, NothingYet, End };

    // Reads fd; closes it at the end when owned.
    explicit ConsoleInput(int fd, bool owned = false);
    ~ConsoleInput();
    ConsoleInput(const ConsoleInput&) = delete;
    ConsoleInput& operator=(const ConsoleInput&) = delete;

    // The next whole line (without its line end) if one has arrived; End once the input is over and every
    // line has been handed out (a last line without a line feed counts).
    Status next(std::string& line);

    bool is_terminal() const { return terminal_; }

  private:
    bool take_line(std::string& line);

    int fd_;
    bool owned_;
    bool terminal_;
    bool ended_ = false;
    std::string pending_;
};

}  // namespace app
