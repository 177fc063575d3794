#include "runtime/log/debug.h"

#include "platform/engine/log.h"

namespace tevrin {

void Debug::Log(std::string_view message, const char*, const char*, int) {
    engine::Log::info(message);
}

void Debug::LogWarning(std::string_view message, const char*, const char*, int) {
    engine::Log::warning(message);
}

void Debug::LogError(std::string_view message, const char*, const char*, int) {
    engine::Log::error(message);
}

void Debug::Assert(bool condition) {
    if (!condition) {
        LogError("Assertion failed");
    }
}

void Debug::Assert(bool condition, std::string_view message) {
    if (!condition) {
        LogError(message);
    }
}

void Trace::Log(std::string_view message, const char*, const char*, int) {
    engine::Log::info(message);
}

void Trace::LogWarning(std::string_view message, const char*, const char*, int) {
    engine::Log::warning(message);
}

void Trace::LogError(std::string_view message, const char*, const char*, int) {
    engine::Log::error(message);
}

}  // namespace tevrin
