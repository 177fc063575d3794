#include "platform/engine/guarded_call.h"

#include <string>

#include "platform/engine/log.h"

namespace engine::detail {

void log_stopped_call(std::string_view where, std::string_view what) noexcept {
    try {
        Log::error(std::string(where) + " stopped by an error: " + std::string(what));
    } catch (...) {
        // Nothing is left to tell it with.
    }
}

}  // namespace engine::detail
