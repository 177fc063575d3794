#include "transcript.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace vexo {

namespace {

std::mutex transcript_mutex;

std::string join(std::initializer_list<TranscriptValue> arguments) {
    std::string out;
    bool first = true;
    for (const auto& argument : arguments) {
        if (!first) {
            out += ", ";
        }
        first = false;
        out += argument.json();
    }
    return out;
}

const char* transcript_path() {
    const char* path = std::getenv("VEXO_CLIENT_TRANSCRIPT");
    return path == nullptr || *path == '\0' ? nullptr : path;
}

void append_line(const std::string& line) {
    const char* path = transcript_path();
    if (path == nullptr) {
        return;
    }
    // One whole line per write, under a lock, so lines from different threads never interleave.
    const std::lock_guard lock(transcript_mutex);
    std::FILE* file = std::fopen(path, "a");
    if (file == nullptr) {
        return;
    }
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

}  // namespace

std::string json_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

// Texts are escaped only while a transcript is written: an offer or answer can be a megabyte.
TranscriptValue::TranscriptValue(const char* text)
    : json_(text == nullptr                ? "null"
            : transcript_path() != nullptr ? json_escape(text)
                                           : std::string()) {}

TranscriptValue::TranscriptValue(std::string_view text)
    : json_(transcript_path() != nullptr ? json_escape(text) : std::string()) {}

TranscriptValue::TranscriptValue(std::int64_t number) : json_(std::to_string(number)) {}

TranscriptValue::TranscriptValue(double number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", number);
    json_ = buffer;
}

TranscriptValue TranscriptValue::function(const void* pointer) {
    TranscriptValue value;
    value.json_ = pointer == nullptr ? "null" : "\"fn\"";
    return value;
}

void transcribe(std::string_view kind, std::string_view name,
                std::initializer_list<TranscriptValue> arguments) {
    std::string line;
    line.append(kind).append(" ").append(name).append("(").append(join(arguments)).append(")\n");
    append_line(line);
}

void transcribe_callback(std::string_view name, std::initializer_list<TranscriptValue> arguments,
                         std::int32_t result) {
    std::string line;
    line.append("callback ").append(name).append("(").append(join(arguments)).append(") -> ");
    line.append(std::to_string(result)).append("\n");
    append_line(line);
}

}  // namespace vexo
