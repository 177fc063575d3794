#include "platform/xr/xr_error.h"

namespace xr {

XrError::XrError(const std::string& message, std::source_location where)
    : std::runtime_error(message),
      stack_trace_(std::string("  at ") + where.function_name() + " (" + where.file_name() + ":" +
                   std::to_string(where.line()) + ")") {}

}  // namespace xr
