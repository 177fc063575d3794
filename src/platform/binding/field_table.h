// Field tables: a record read and written field by field by name declares its fields once, in
// declaration order. The same table serves key-path reads and writes and JSON writing and reading, so
// member order, names and value forms cannot drift apart.
#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/binding/value.h"
#include "platform/engine/json_text.h"

namespace binding {

// A field name the table does not hold.
class UnknownFieldError : public std::invalid_argument {
  public:
    explicit UnknownFieldError(std::string_view record, std::string_view field)
        : std::invalid_argument("Field '" + std::string(field) + "' not found in " + std::string(record)) {}
};

// A JSON member whose form does not fit its field.
class FieldFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The values an integer field may hold, both included.
template <class T>
struct FieldRange {
    T lowest;
    T highest;
};

namespace detail {

// Why a field may not hold a value of its type: a number that names none of an enumeration's values, or
// one outside the field's range. Empty when it may.
template <class T>
std::string refusal(const T& value, std::string_view name, const std::optional<FieldRange<T>>& range) {
    if constexpr (DescribedEnum<T>) {
        if (enum_name(value).empty()) {
            return std::to_string(static_cast<std::underlying_type_t<T>>(value)) + " names no value of " +
                   std::string(EnumDescription<T>::type_name);
        }
    } else if constexpr (std::is_integral_v<T> && !std::same_as<T, bool>) {
        if (range && (value < range->lowest || value > range->highest)) {
            return std::to_string(value) + " is out of the range of " + std::string(name) + " (" +
                   std::to_string(range->lowest) + " to " + std::to_string(range->highest) + ")";
        }
    }
    return {};
}

template <class T>
nlohmann::ordered_json field_to_json(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);  // enumerations by number
    } else {
        return value;
    }
}

template <class T>
T field_from_json(const nlohmann::json& json, std::string_view name) {
    auto wrong = [&]() -> FieldFormatError {
        return FieldFormatError("Member '" + std::string(name) + "' has the wrong form: " + json.dump());
    };
    if constexpr (std::same_as<T, bool>) {
        if (!json.is_boolean()) {
            throw wrong();
        }
        return json.get<bool>();
    } else if constexpr (std::same_as<T, std::string>) {
        if (!json.is_string()) {
            throw wrong();
        }
        return json.get<std::string>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            throw wrong();
        }
        return json.get<T>();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(field_from_json<std::underlying_type_t<T>>(json, name));
    } else if constexpr (std::is_integral_v<T>) {
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (!std::in_range<T>(value)) {
                throw wrong();
            }
            return static_cast<T>(value);
        }
        if (json.is_number_integer()) {
            const auto value = json.get<std::int64_t>();
            if (!std::in_range<T>(value)) {
                throw wrong();
            }
            return static_cast<T>(value);
        }
        throw wrong();
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

}  // namespace detail

template <class Record>
class FieldTable {
  public:
    struct Field {
        std::string name;
        Value::Kind kind;  // the kind a read gives
        std::function<Value(const Record&)> get;
        // Converts; throws ValueConversionError, also for a value the field may not hold (see field()).
        std::function<void(Record&, const Value&)> set;
        // Takes only a value of the field's own type (Value::to_exactly); throws ValueConversionError.
        std::function<void(Record&, const Value&)> set_exact;
        std::function<nlohmann::ordered_json(const Record&)> to_json;
        std::function<void(Record&, const nlohmann::json&)> from_json;  // throws FieldFormatError
    };

    explicit FieldTable(std::string record_name) : record_name_(std::move(record_name)) {}

    // A public member field of type bool, an integer, float, text, or a described enumeration. One rule
    // for every write and every read: a described enumeration holds only its values, and an integer
    // field with a range only what lies in it, so whatever the table writes it reads back.
    template <class T>
    FieldTable& field(std::string name, T Record::*member) {
        return add_field<T>(std::move(name), member, std::nullopt);
    }
    template <std::integral T>
    FieldTable& field(std::string name, T Record::*member, FieldRange<T> range) {
        return add_field<T>(std::move(name), member, range);
    }

    const std::string& record_name() const { return record_name_; }
    const std::vector<Field>& fields() const { return fields_; }

    // Exact, case-sensitive; null when no field has that name.
    const Field* find(std::string_view name) const {
        for (const auto& f : fields_) {
            if (f.name == name) {
                return &f;
            }
        }
        return nullptr;
    }
    const Field& at(std::string_view name) const {
        if (const Field* f = find(name)) {
            return *f;
        }
        throw UnknownFieldError(record_name_, name);
    }

    Value get(const Record& record, std::string_view name) const { return at(name).get(record); }
    // Converts the value to the field's type first, so a failed conversion changes nothing.
    void set(Record& record, std::string_view name, const Value& value) const { at(name).set(record, value); }
    // Writes only a value of the field's own type (an integer of another width, or one for an
    // enumeration, when it fits) that the field may hold; anything else throws and changes nothing.
    void set_exact(Record& record, std::string_view name, const Value& value) const {
        at(name).set_exact(record, value);
    }

    // One object with every field, in declaration order, named like the fields.
    nlohmann::ordered_json to_json(const Record& record) const {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& f : fields_) {
            out[f.name] = f.to_json(record);
        }
        return out;
    }
    // Compact: no white space between tokens; invalid UTF-8 in texts is replaced, never thrown on.
    std::string to_json_text(const Record& record) const { return compact_text(to_json(record)); }
    static std::string compact_text(const nlohmann::ordered_json& json) {
        return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    // Members are matched by name; members that are missing keep the record's current value, unknown
    // members are ignored. Throws FieldFormatError when the JSON is not an object or a member has the
    // wrong form; the record may then be partly written, so read into a fresh record.
    void from_json(Record& record, const nlohmann::json& json) const {
        if (!json.is_object()) {
            throw FieldFormatError(record_name_ + " must be a JSON object");
        }
        for (const auto& f : fields_) {
            if (auto it = json.find(f.name); it != json.end()) {
                f.from_json(record, *it);
            }
        }
    }
    // All of `text` must be one JSON object within `limits`; anything else throws FieldFormatError.
    void from_json_text(Record& record, std::string_view text, engine::JsonLimits limits) const {
        std::string why;
        const auto json = engine::parse_json_text(text, limits, &why);
        if (json.is_discarded()) {
            throw FieldFormatError(record_name_ + " cannot be read: " + why);
        }
        from_json(record, json);
    }

  private:
    template <class T>
    FieldTable& add_field(std::string name, T Record::*member, std::optional<FieldRange<T>> range) {
        Field f;
        f.name = name;
        f.kind = Value(T{}).kind();
        f.get = [member](const Record& r) { return Value(r.*member); };
        const auto checked = [name, range](T value) {
            if (const auto why = detail::refusal(value, name, range); !why.empty()) {
                throw ValueConversionError(why);
            }
            return value;
        };
        f.set = [member, checked](Record& r, const Value& v) { r.*member = checked(v.to<T>()); };
        f.set_exact = [member, checked](Record& r, const Value& v) {
            r.*member = checked(v.to_exactly<T>());
        };
        f.to_json = [member](const Record& r) { return detail::field_to_json(r.*member); };
        f.from_json = [member, name, range](Record& r, const nlohmann::json& j) {
            const T value = detail::field_from_json<T>(j, name);
            if (!detail::refusal(value, name, range).empty()) {
                throw FieldFormatError("Member '" + name + "' is out of range: " + j.dump());
            }
            r.*member = value;
        };
        fields_.push_back(std::move(f));
        return *this;
    }

    std::string record_name_;
    std::vector<Field> fields_;
};

}  // namespace binding
