// The engine's JSON serializer: values go through nlohmann's to_json/from_json, and a value that asks
// for them gets a callback before it is written and after it has been read.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

// Implemented by values that keep a serializable copy of state the serializer cannot write directly.
class SerializationCallbackReceiver {
  public:
    virtual void on_before_serialize() = 0;
    virtual void on_after_deserialize() = 0;

  protected:
    SerializationCallbackReceiver() = default;
    SerializationCallbackReceiver(const SerializationCallbackReceiver&) = default;
    SerializationCallbackReceiver& operator=(const SerializationCallbackReceiver&) = default;
    ~SerializationCallbackReceiver() = default;
};

// `value` as compact JSON (invalid UTF-8 in texts is replaced rather than failing the write).
template <class T>
std::string serialize(T& value) {
    if constexpr (std::is_base_of_v<SerializationCallbackReceiver, T>) {
        static_cast<SerializationCallbackReceiver&>(value).on_before_serialize();
    }
    const nlohmann::json json = value;
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Reads `text` into `value`; throws nlohmann::json::exception when the text is not JSON of that shape.
template <class T>
void deserialize(std::string_view text, T& value) {
    nlohmann::json::parse(text).get_to(value);
    if constexpr (std::is_base_of_v<SerializationCallbackReceiver, T>) {
        static_cast<SerializationCallbackReceiver&>(value).on_after_deserialize();
    }
}

}  // namespace engine
