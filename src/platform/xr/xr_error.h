// Errors of the XR layer carry where they were raised, as the engine's run time reports a stack.
#pragma once

#include <stdexcept>
#include <string>

namespace xr {

class XrError : public std::runtime_error {
  public:
    // The location defaults to the throwing call site (builtins, as not every compiler here has
    // std::source_location).
    explicit XrError(const std::string& message, const char* function = __builtin_FUNCTION(),
                     const char* file = __builtin_FILE(), int line = __builtin_LINE());
    // "  at function (file:line)"
    const std::string& stack_trace() const { return stack_trace_; }

  private:
    std::string stack_trace_;
};

}  // namespace xr
