// The client runtime's log facade: call sites pass their location, only the message reaches the engine log.
// Stateless, so any thread may call it.
#pragma once

#include <string>
#include <string_view>

namespace tevrin {

struct Fmt {
    static inline const std::string LogFormat = "{0}({1}): [{2}] {3}";
};

class Debug {
  public:
    static void Log(std::string_view message, const char* func = __builtin_FUNCTION(),
                    const char* file = __builtin_FILE(), int line = __builtin_LINE());
    static void LogWarning(std::string_view message, const char* func = __builtin_FUNCTION(),
                           const char* file = __builtin_FILE(), int line = __builtin_LINE());
    // File before member name, unlike the others.
    static void LogError(std::string_view message, const char* file = __builtin_FILE(),
                         const char* func = __builtin_FUNCTION(), int line = __builtin_LINE());

    // Logs and returns; an assertion never stops the program.
    static void Assert(bool condition);
    static void Assert(bool condition, std::string_view message);
};

class Trace {
  public:
    static void Log(std::string_view message, const char* func = __builtin_FUNCTION(),
                    const char* file = __builtin_FILE(), int line = __builtin_LINE());
    static void LogWarning(std::string_view message, const char* func = __builtin_FUNCTION(),
                           const char* file = __builtin_FILE(), int line = __builtin_LINE());
    static void LogError(std::string_view message, const char* func = __builtin_FUNCTION(),
                         const char* file = __builtin_FILE(), int line = __builtin_LINE());
};

// Release-build assertions: they check nothing.
class Assertions {
  public:
    static void Assert(bool) {}
    static void Assert(bool, std::string_view) {}
};

}  // namespace tevrin
