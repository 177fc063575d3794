// The one dynamic value of key paths and commands, and the conversions the app reads values with.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "platform/binding/ordered_map.h"
#include "platform/engine/object.h"
#include "platform/text/words.h"

namespace binding {

// A value that cannot be read as the asked type (wrong kind, bad text, out of range).
class ValueConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// ---- Enumerations ------------------------------------------------------------------------------------

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialise for an enumeration that travels through key paths:
//   template <> struct binding::EnumDescription<Colour> {
//       static constexpr std::string_view type_name = "Colour";
//       static constexpr std::array entries{binding::EnumEntry<Colour>{Colour::Red, "Red"}, ...};
//   };
template <class E>
struct EnumDescription;

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires {
    { EnumDescription<E>::type_name } -> std::convertible_to<std::string_view>;
    EnumDescription<E>::entries;
};

// An enumeration value that knows its type name, its number and its enumerator name (empty when the
// number names no enumerator).
struct EnumValue {
    std::string type_name;
    std::int64_t number = 0;
    std::string name;
    bool operator==(const EnumValue&) const = default;
};

template <DescribedEnum E>
constexpr std::string_view enum_name(E value) {
    for (const auto& entry : EnumDescription<E>::entries) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return {};
}

// Exact, case-sensitive lookup of an enumerator by name.
template <DescribedEnum E>
constexpr std::optional<E> enum_from_name(std::string_view name) {
    for (const auto& entry : EnumDescription<E>::entries) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

template <DescribedEnum E>
EnumValue make_enum_value(E value) {
    return EnumValue{std::string(EnumDescription<E>::type_name),
                     static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)),
                     std::string(enum_name(value))};
}

// ---- Texts -------------------------------------------------------------------------------------------

// Decimal texts; surrounding blanks and a leading sign ('+', and '-' for signed types) are accepted,
// fractions, letters and values out of range are not.
std::optional<std::int32_t> parse_int32(std::string_view text);
std::optional<std::uint32_t> parse_uint32(std::string_view text);
std::optional<std::int64_t> parse_int64(std::string_view text);
std::optional<std::uint64_t> parse_uint64(std::string_view text);
std::optional<float> parse_float(std::string_view text);

// ---- Shared objects ----------------------------------------------------------------------------------

class Value;
using ValueList = std::vector<Value>;
using ValueMap = OrderedMap<std::string, Value>;

// A shared reference to an object the app created (an entry, a record, a list, a pair, a picture, ...).
struct ObjectRef {
    std::shared_ptr<void> pointer;
    std::type_index type = typeid(void);
    std::string (*text)(const void*) = nullptr;  // the object's own text form, when it has one
    bool operator==(const ObjectRef& other) const { return pointer == other.pointer; }
};

namespace detail {
template <class T>
std::string object_text(const void* object) {
    if constexpr (requires(const T& t) {
                      { t.ToString() } -> std::convertible_to<std::string>;
                  }) {
        return static_cast<const T*>(object)->ToString();
    } else if constexpr (requires(const T& t) {
                             { t.to_string() } -> std::convertible_to<std::string>;
                         }) {
        return static_cast<const T*>(object)->to_string();
    } else {
        return typeid(T).name();
    }
}
}  // namespace detail

class Value {
  public:
    enum class Kind { Empty, Bool, Int32, UInt32, Int64, UInt64, Float, Text, Enum, Object, SceneObject };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool value) : data_(value) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) Value(I value) {
        if constexpr (std::is_signed_v<I>) {
            if constexpr (sizeof(I) <= 4) {
                data_ = static_cast<std::int32_t>(value);
            } else {
                data_ = static_cast<std::int64_t>(value);
            }
        } else if constexpr (sizeof(I) <= 4) {
            data_ = static_cast<std::uint32_t>(value);
        } else {
            data_ = static_cast<std::uint64_t>(value);
        }
    }
    Value(float value) : data_(value) {}
    Value(double value) : data_(static_cast<float>(value)) {}
    Value(std::string value) : data_(std::move(value)) {}
    Value(std::string_view value) : data_(std::string(value)) {}
    Value(const char* value) : data_(std::string(value)) {}
    Value(EnumValue value) : data_(std::move(value)) {}
    template <DescribedEnum E>
    Value(E value) : data_(make_enum_value(value)) {}
    // A shared object; a null pointer gives the empty value.
    template <class T>
    Value(std::shared_ptr<T> object) {
        if (object) {
            data_ = ObjectRef{std::const_pointer_cast<std::remove_const_t<T>>(std::move(object)),
                              typeid(std::remove_const_t<T>), &detail::object_text<std::remove_const_t<T>>};
        }
    }
    // A scene object: the scene owns it, the value only refers to it.
    template <class T>
    requires std::derived_from<T, engine::Object> Value(engine::Ref<T> object) {
        if (object) {
            data_ = engine::Ref<engine::Object>(object.get());
        }
    }
    template <class T, class... Args>
    static Value make(Args&&... args) {
        return Value(std::make_shared<T>(std::forward<Args>(args)...));
    }
    static Value scene_object(engine::Object* object) { return Value(engine::Ref<engine::Object>(object)); }

    Kind kind() const;
    // Empty, or a scene object that has been destroyed meanwhile.
    bool is_empty() const { return kind() == Kind::Empty; }
    bool has_value() const { return !is_empty(); }
    bool is_text() const { return kind() == Kind::Text; }
    bool is_enum() const { return kind() == Kind::Enum; }
    bool is_number() const;

    // The stored alternative, exactly (no conversion): null when the value holds something else.
    const bool* if_bool() const { return std::get_if<bool>(&data_); }
    const std::string* if_text() const { return std::get_if<std::string>(&data_); }
    const EnumValue* if_enum() const { return std::get_if<EnumValue>(&data_); }
    const std::uint64_t* if_uint64() const { return std::get_if<std::uint64_t>(&data_); }
    const std::uint32_t* if_uint32() const { return std::get_if<std::uint32_t>(&data_); }
    const std::int32_t* if_int32() const { return std::get_if<std::int32_t>(&data_); }
    const std::int64_t* if_int64() const { return std::get_if<std::int64_t>(&data_); }
    const float* if_float() const { return std::get_if<float>(&data_); }

    // A shared object of exactly type T, else null.
    template <class T>
    std::shared_ptr<T> as_object() const {
        if (const auto* ref = std::get_if<ObjectRef>(&data_); ref && ref->type == typeid(T)) {
            return std::static_pointer_cast<T>(ref->pointer);
        }
        return nullptr;
    }
    template <class T>
    bool holds_object() const {
        return as_object<T>() != nullptr;
    }
    std::type_index object_type() const;  // typeid(void) unless a shared object is held
    // A live scene object of type T (or derived), else null.
    template <class T>
    T* as_scene_object() const {
        if (const auto* ref = std::get_if<engine::Ref<engine::Object>>(&data_)) {
            return dynamic_cast<T*>(ref->get());
        }
        return nullptr;
    }

    // Conversions ("read as a bool", "converted to a signed 32-bit integer"): the empty value gives
    // false / 0 / the empty text; numbers convert when in range (floats round half to even); texts are
    // parsed; enumeration values give their number. Anything else throws ValueConversionError.
    bool to_bool() const;
    std::int32_t to_int32() const;
    std::uint32_t to_uint32() const;
    std::int64_t to_int64() const;
    std::uint64_t to_uint64() const;
    float to_float() const;
    // The text form: "True"/"False", decimal numbers, an enumerator's name, an object's own text.
    std::string to_text() const;
    // From an enumeration value (by number), a number, or a text naming an enumerator.
    template <DescribedEnum E>
    E to_enum() const {
        if (const auto* text = if_text()) {
            if (auto parsed = enum_from_name<E>(text::trim(*text))) {
                return *parsed;
            }
        }
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(to_int64()));
    }

    // Reads the value as T, converting where the rules above allow.
    template <class T>
    T to() const {
        if constexpr (std::same_as<T, bool>) {
            return to_bool();
        } else if constexpr (std::same_as<T, std::int32_t>) {
            return to_int32();
        } else if constexpr (std::same_as<T, std::uint32_t>) {
            return to_uint32();
        } else if constexpr (std::same_as<T, std::int64_t>) {
            return to_int64();
        } else if constexpr (std::same_as<T, std::uint64_t>) {
            return to_uint64();
        } else if constexpr (std::same_as<T, float>) {
            return to_float();
        } else if constexpr (std::same_as<T, std::string>) {
            return to_text();
        } else if constexpr (DescribedEnum<T>) {
            return to_enum<T>();
        } else if constexpr (std::same_as<T, Value>) {
            return *this;
        } else {
            static_assert(sizeof(T) == 0, "no conversion of a Value to this type");
        }
    }

    // Reads the value as T only when it already is one, for a store that takes no other type: a bool as
    // a bool, a text as a text, a float as a float, an integer of any width as an integer type or as an
    // enumeration whose range holds it, and an enumeration value as that same enumeration. Anything else,
    // the empty value included, throws ValueConversionError.
    template <class T>
    T to_exactly() const {
        if constexpr (std::same_as<T, bool>) {
            if (const bool* b = if_bool()) {
                return *b;
            }
            refuse("Boolean");
        } else if constexpr (std::same_as<T, std::string>) {
            if (const std::string* text = if_text()) {
                return *text;
            }
            refuse("String");
        } else if constexpr (std::same_as<T, float>) {
            if (const float* f = if_float()) {
                return *f;
            }
            refuse("Single");
        } else if constexpr (DescribedEnum<T>) {
            using Underlying = std::underlying_type_t<T>;
            constexpr std::string_view type_name = EnumDescription<T>::type_name;
            if (const EnumValue* e = if_enum()) {
                if (e->type_name != type_name) {
                    refuse(type_name);
                }
                return static_cast<T>(fit_integer<Underlying>(e->number, type_name));
            }
            return static_cast<T>(exact_integer<Underlying>(type_name));
        } else if constexpr (std::integral<T>) {
            return exact_integer<T>(integer_type_name<T>());
        } else if constexpr (std::same_as<T, Value>) {
            return *this;
        } else {
            static_assert(sizeof(T) == 0, "no exact reading of a Value as this type");
        }
    }

    // Same kind and equal content; shared and scene objects compare by identity.
    friend bool operator==(const Value& a, const Value& b);

  private:
    // Throws: this value is not of the type named.
    [[noreturn]] void refuse(std::string_view type_name) const;
    [[noreturn]] static void out_of_range(std::string_view type_name);

    template <std::integral T>
    static constexpr std::string_view integer_type_name() {
        if constexpr (sizeof(T) == 1) {
            return std::is_signed_v<T> ? "SByte" : "Byte";
        } else if constexpr (sizeof(T) == 2) {
            return std::is_signed_v<T> ? "Int16" : "UInt16";
        } else if constexpr (sizeof(T) == 4) {
            return std::is_signed_v<T> ? "Int32" : "UInt32";
        } else {
            return std::is_signed_v<T> ? "Int64" : "UInt64";
        }
    }

    template <std::integral T, std::integral Source>
    static T fit_integer(Source source, std::string_view type_name) {
        if (!std::in_range<T>(source)) {
            out_of_range(type_name);
        }
        return static_cast<T>(source);
    }

    // An integer of any width, when T's range holds it.
    template <std::integral T>
    T exact_integer(std::string_view type_name) const {
        if (const auto* v = if_int32()) {
            return fit_integer<T>(*v, type_name);
        }
        if (const auto* v = if_uint32()) {
            return fit_integer<T>(*v, type_name);
        }
        if (const auto* v = if_int64()) {
            return fit_integer<T>(*v, type_name);
        }
        if (const auto* v = if_uint64()) {
            return fit_integer<T>(*v, type_name);
        }
        refuse(type_name);
    }

    using Data = std::variant<std::monostate, bool, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t,
                              float, std::string, EnumValue, ObjectRef, engine::Ref<engine::Object>>;
    Data data_;
};

const char* to_string(Value::Kind kind);

// A key-value pair object.
struct KeyValuePair {
    Value key;
    Value value;
};

}  // namespace binding
