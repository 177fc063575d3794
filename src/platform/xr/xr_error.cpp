/*
 * Builds the one-line location text once, in the constructor, apart from the message what()
 * returns.
 */
#include "platform/xr/xr_error.h"

namespace xr {

XrError::XrError(const std::string& message, const char* function, const char* file, int line)
    : std::runtime_error(message),
      stack_trace_(std::string("  at ") + function + " (" + file + ":" + std::to_string(line) + ")") {}

}  // namespace xr
