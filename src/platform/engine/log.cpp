#include "platform/engine/log.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/escape.h"

namespace engine {
namespace {

std::mutex& sink_mutex() {
    static std::mutex mutex;
    return mutex;
}

void default_sink(LogLevel level, std::string_view text) {
    std::fprintf(stderr, "%s %.*s\n", to_string(level), static_cast<int>(text.size()), text.data());
}

Log::Sink& sink() {
    static Log::Sink current = default_sink;
    return current;
}

}  // namespace

const char* to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info]";
        case LogLevel::Warning:
            return "[warning]";
        case LogLevel::Error:
            return "[error]";
    }
    return "[?]";
}

// Every line that any sink receives is shown, never obeyed: whatever a message carries (a name the user
// gave, a server's text), a terminal or a log reader meets only the escape. Line feeds (for messages of
// several lines) and tabs pass; a foreign text that must stay on its line is escaped whole where it is
// put in.
void Log::write(LogLevel level, std::string_view text) {
    // Line feeds that end a message end its last line; they start no empty one. A message with nothing
    // left to say is not logged.
    while (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return;
    }
    const std::string shown = text::escape_lines(text);
    std::lock_guard lock(sink_mutex());
    sink()(level, shown);
}

Log::Sink Log::set_sink(Sink replacement) {
    std::lock_guard lock(sink_mutex());
    Sink previous = std::move(sink());
    sink() = replacement ? std::move(replacement) : Sink(default_sink);
    return previous;
}

LogCapture::LogCapture(bool echo) {
    previous_ = Log::set_sink([this, echo](LogLevel level, std::string_view text) {
        {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, std::string(text)});
        }
        // Called with the log's own lock held, so the previous sink is safe to use here.
        if (echo && previous_) {
            previous_(level, text);
        }
    });
}

LogCapture::~LogCapture() {
    Log::set_sink(std::move(previous_));
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        out.push_back(line.text);
    }
    return out;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        if (line.level == level) {
            out.push_back(line.text);
        }
    }
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.level == level && line.text == text; });
}

std::size_t LogCapture::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text == text; }));
}

bool LogCapture::mentions(std::string_view part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.text.find(part) != std::string::npos; });
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
