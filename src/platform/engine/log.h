// The engine's log: three levels, one sink, callable from any thread. The sink receives each message with
// what could act on a terminal escaped (platform/text/escape.h); its line feeds and tabs pass.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    // Without the line feeds that end the text; an empty text is not written.
    static void write(LogLevel level, std::string_view text);

    // Replaces the sink and returns the previous one; an empty sink restores the default (stderr).
    static Sink set_sink(Sink sink);
};

// Captures every line written while it lives, for tests that assert exact lines.
class LogCapture {
  public:
    // echo: also pass lines on to the sink that was installed before.
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;
    std::vector<std::string> texts(LogLevel level) const;
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    std::size_t count(std::string_view text) const;
    // Whether any line holds `part` anywhere: for asserting that something was never said.
    bool mentions(std::string_view part) const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    Log::Sink previous_;
};

const char* to_string(LogLevel level);

}  // namespace engine
