// Errors of the XR layer carry where they were raised, as the engine's run time reports a stack.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace xr {

class XrError : public std::runtime_error {
  public:
    explicit XrError(const std::string& message,
                     std::source_location where = std::source_location::current());
    // "  at function (file:line)"
    const std::string& stack_trace() const { return stack_trace_; }

  private:
    std::string stack_trace_;
};

}  // namespace xr
