// Text on its way to a terminal with its control characters shown escaped ("\x01", "\x1b", "\u009b"),
// so that a line typed or loaded with escape sequences is shown, never obeyed. Line feeds pass.
#pragma once

#include <streambuf>
#include <string>
#include <string_view>

namespace app {

class ControlEscapingBuffer final : public std::streambuf {
  public:
    explicit ControlEscapingBuffer(std::streambuf& target) : target_(target) {}
    ~ControlEscapingBuffer() override;
    ControlEscapingBuffer(const ControlEscapingBuffer&) = delete;
    ControlEscapingBuffer& operator=(const ControlEscapingBuffer&) = delete;

  protected:
    int_type overflow(int_type ch) override;
    int sync() override;

  private:
    void put(const char* text);
    // Whole code points, with their controls escaped.
    void write(std::string_view text);

    std::streambuf& target_;
    std::string held_;  // the start of a UTF-8 sequence still cut off: it may end as a control character
};

}  // namespace app
