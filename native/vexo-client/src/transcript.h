// The boundary transcript: one line per entry-point call and per callback, when VEXO_CLIENT_TRANSCRIPT
// names a file. Tests read it to see exactly what crossed the C interface.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vexo {

// One argument of a transcript line, already written as JSON.
class TranscriptValue {
  public:
    TranscriptValue(const char* text);  // null becomes JSON null
    TranscriptValue(std::string_view text);
    TranscriptValue(const std::string& text) : TranscriptValue(std::string_view(text)) {}
    TranscriptValue(std::int64_t number);
    TranscriptValue(std::int32_t number) : TranscriptValue(static_cast<std::int64_t>(number)) {}
    TranscriptValue(double number);
    // A function pointer: "fn" when set, null when missing.
    static TranscriptValue function(const void* pointer);

    const std::string& json() const { return json_; }

  private:
    TranscriptValue() = default;
    std::string json_;
};

std::string json_escape(std::string_view text);

// kind is "call", "callback" or "session".
void transcribe(std::string_view kind, std::string_view name,
                std::initializer_list<TranscriptValue> arguments);
void transcribe_callback(std::string_view name, std::initializer_list<TranscriptValue> arguments,
                         std::int32_t result);

}  // namespace vexo
