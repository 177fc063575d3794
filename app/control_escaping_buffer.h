// Text on its way to a terminal shown, never obeyed: what could act there (controls, bidirectional
// overrides and isolates, line and paragraph separators, bytes that begin no character) is escaped by the
// text kit's one rule ("\x1b", "\u202e"). Line feeds and tabs pass.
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
    // Whole code points, escaped.
    void write(std::string_view text);

    std::streambuf& target_;
    std::string held_;  // the start of a UTF-8 sequence still cut off: it may end as a control character
};

}  // namespace app
