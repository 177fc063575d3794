// Console commands as they arrive, one a line, from a file descriptor (standard input or a script file),
// read without blocking so that the scene keeps running its frames while nobody types.
#pragma once

#include <cstddef>
#include <string>

namespace app {

class ConsoleInput {
  public:
    // No command comes near this; a longer line is skipped whole, so memory stays bounded whatever arrives.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    // TooLong: a line longer than kMaxLineBytes arrived; it is skipped to its end.
    enum class Status { Line, NothingYet, End, TooLong };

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
    enum class Taken { Line, TooLong, None };
    Taken take_line(std::string& line);
    void append(const char* data, std::size_t size);

    int fd_;
    bool owned_;
    bool terminal_;
    bool ended_ = false;
    bool skipping_ = false;  // the rest of a line that was too long is dropped as it arrives
    std::string pending_;
    std::size_t start_ = 0;    // where the next line starts in pending_
    std::size_t scanned_ = 0;  // pending_ holds no line feed from start_ up to here
};

}  // namespace app
