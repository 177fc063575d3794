/*
 * Converts, compares and names the values held in the variant of Value. Most functions first ask
 * kind(), which maps the stored alternative to an enumerator, and then dereference the matching
 * if_ accessor without a null check, since the kind has already settled which one is set. Integer
 * conversions meet in convert_integer, where numbers pass the range checks of checked_integer and
 * texts are parsed straight into the target type. A conversion that cannot be done throws
 * ValueConversionError instead of clamping or wrapping.
 */
#include "platform/binding/value.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "platform/text/number.h"
#include "platform/text/words.h"

namespace binding {

namespace {

// Digits with an optional sign, blanks around them allowed; no fraction, no exponent.
template <class T>
std::optional<T> parse_integer(std::string_view text) {
    return text::parse_integer<T>(text::lenient_number(text));
}

// Being noreturn, it can end a function that returns a value, as it does after the switches below.
[[noreturn]] void fail(std::string_view what, const Value& value) {
    throw ValueConversionError(
        fmt::format("Cannot convert a value of kind {} to {}", to_string(value.kind()), what));
}

// Casts only after the range is checked, because converting an out-of-range floating-point number
// to an integer is undefined behaviour. The value parameter serves the error message alone.
template <class T, class Source>
T checked_integer(Source source, const Value& value, std::string_view what) {
    if constexpr (std::is_floating_point_v<Source>) {
        // NaN has to be caught here: it compares false with both bounds below and would reach the
        // cast.
        if (!std::isfinite(source)) {
            fail(what, value);
        }
        // With the default rounding mode, 2.5 gives 2 and 3.5 gives 4. Rounding comes before the
        // range check, so -0.4 is accepted for an unsigned type and gives 0.
        const double rounded = std::nearbyint(static_cast<double>(source));  // half to even
        // The upper bound is exclusive and a power of two, 2^31 for Int32, because a double holds
        // that exactly. The largest Int64 is not representable as a double and would round up to
        // 2^63, letting 2^63 itself through a "greater than" test.
        if (rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
            rounded >= std::ldexp(1.0, std::numeric_limits<T>::digits)) {
            throw ValueConversionError(fmt::format("Value was either too large or too small for {}", what));
        }
        return static_cast<T>(rounded);
    } else {
        // std::in_range compares by mathematical value, so -1 is refused for UInt32 instead of
        // wrapping to 4294967295.
        if (!std::in_range<T>(source)) {
            throw ValueConversionError(fmt::format("Value was either too large or too small for {}", what));
        }
        return static_cast<T>(source);
    }
}

template <class T>
T convert_integer(const Value& value, std::string_view what) {
    switch (value.kind()) {
        case Value::Kind::Empty:
            return 0;
        case Value::Kind::Bool:
            return *value.if_bool() ? 1 : 0;
        case Value::Kind::Int32:
            return checked_integer<T>(*value.if_int32(), value, what);
        case Value::Kind::UInt32:
            return checked_integer<T>(*value.if_uint32(), value, what);
        case Value::Kind::Int64:
            return checked_integer<T>(*value.if_int64(), value, what);
        case Value::Kind::UInt64:
            return checked_integer<T>(*value.if_uint64(), value, what);
        case Value::Kind::Float:
            return checked_integer<T>(*value.if_float(), value, what);
        case Value::Kind::Text:
            // Texts are not rounded as floats are: the float 2.5 converts to 2, while the text
            // "2.5" throws.
            if (auto parsed = parse_integer<T>(*value.if_text())) {
                return *parsed;
            }
            throw ValueConversionError(
                fmt::format("Input string '{}' was not in a correct format for {}", *value.if_text(), what));
        case Value::Kind::Enum:
            // The number is kept as 64 bits whatever the enumeration's underlying type, so it
            // needs the range check too.
            return checked_integer<T>(value.if_enum()->number, value, what);
        case Value::Kind::Object:
        case Value::Kind::SceneObject:
            break;
    }
    fail(what, value);
}

}  // namespace

// to_int32() goes through the same template, so a text is read alike here and there; here a bad
// text gives nullopt instead of an exception. The three functions below pair up with their
// conversions in the same way.
std::optional<std::int32_t> parse_int32(std::string_view text) {
    return parse_integer<std::int32_t>(text);
}
std::optional<std::uint32_t> parse_uint32(std::string_view text) {
    return parse_integer<std::uint32_t>(text);
}
std::optional<std::int64_t> parse_int64(std::string_view text) {
    return parse_integer<std::int64_t>(text);
}
std::optional<std::uint64_t> parse_uint64(std::string_view text) {
    return parse_integer<std::uint64_t>(text);
}

std::optional<float> parse_float(std::string_view text) {
    return text::parse_float(text::lenient_number(text));
}

Value::Kind Value::kind() const {
    // The case numbers follow the order of the alternatives in Value::Data. Inserting or moving an
    // alternative there means renumbering here.
    switch (data_.index()) {
        case 0:
            return Kind::Empty;
        case 1:
            return Kind::Bool;
        case 2:
            return Kind::Int32;
        case 3:
            return Kind::UInt32;
        case 4:
            return Kind::Int64;
        case 5:
            return Kind::UInt64;
        case 6:
            return Kind::Float;
        case 7:
            return Kind::Text;
        case 8:
            return Kind::Enum;
        case 9:
            return Kind::Object;
        default:
            // The reference is tested at each call, so the kind of an unchanged Value turns from
            // SceneObject to Empty once its object is destroyed.
            return std::get<engine::Ref<engine::Object>>(data_) ? Kind::SceneObject : Kind::Empty;
    }
}

// Bool and Enum do not count as numbers here, although both convert to one.
bool Value::is_number() const {
    switch (kind()) {
        case Kind::Int32:
        case Kind::UInt32:
        case Kind::Int64:
        case Kind::UInt64:
        case Kind::Float:
            return true;
        default:
            return false;
    }
}

std::type_index Value::object_type() const {
    if (const auto* ref = std::get_if<ObjectRef>(&data_)) {
        return ref->type;
    }
    return typeid(void);
}

bool Value::to_bool() const {
    switch (kind()) {
        case Kind::Empty:
            return false;
        case Kind::Bool:
            return *if_bool();
        // Tested on its own because to_int64() throws for values above the signed range, such as
        // 2^63.
        case Kind::UInt64:
            return *if_uint64() != 0;
        case Kind::Int32:
        case Kind::UInt32:
        case Kind::Int64:
        case Kind::Enum:
            return to_int64() != 0;
        case Kind::Float:
            // No rounding takes place: 0.4 is true here although to_int32() gives 0 for it. NaN is
            // true as well.
            return *if_float() != 0.0f;
        case Kind::Text: {
            const auto text = text::trim(*if_text());
            // Ignores case by setting bit 0x20, which turns 'T' (0x54) into 't' (0x74), so the
            // word passed in must be lower case. The sizes are compared first because std::equal
            // reads as many characters of the word as the text has.
            auto equals = [&](std::string_view word) {
                return text.size() == word.size() &&
                       std::equal(text.begin(), text.end(), word.begin(),
                                  [](char a, char b) { return (a | 0x20) == b; });
            };
            if (equals("true")) {
                return true;
            }
            if (equals("false")) {
                return false;
            }
            // Numeric texts end up here too: the text "1" throws while the number 1 reads as true.
            // An empty text also throws, unlike the empty value.
            throw ValueConversionError(
                fmt::format("String '{}' was not recognized as a valid Boolean", text));
        }
        case Kind::Object:
        case Kind::SceneObject:
            break;
    }
    fail("Boolean", *this);
}

std::int32_t Value::to_int32() const {
    return convert_integer<std::int32_t>(*this, "Int32");
}
std::uint32_t Value::to_uint32() const {
    return convert_integer<std::uint32_t>(*this, "UInt32");
}
std::int64_t Value::to_int64() const {
    if (const auto* u = if_uint64()) {
        return checked_integer<std::int64_t>(*u, *this, "Int64");
    }
    return convert_integer<std::int64_t>(*this, "Int64");
}
std::uint64_t Value::to_uint64() const {
    return convert_integer<std::uint64_t>(*this, "UInt64");
}

float Value::to_float() const {
    switch (kind()) {
        case Kind::Empty:
            return 0.0f;
        case Kind::Bool:
            return *if_bool() ? 1.0f : 0.0f;
        case Kind::Int32:
            // A float has 24 significant bits, so larger integers may be rounded without an error:
            // 16777217 becomes 16777216. The other integer kinds below behave the same way.
            return static_cast<float>(*if_int32());
        case Kind::UInt32:
            return static_cast<float>(*if_uint32());
        case Kind::Int64:
            return static_cast<float>(*if_int64());
        case Kind::UInt64:
            return static_cast<float>(*if_uint64());
        case Kind::Float:
            return *if_float();
        case Kind::Text:
            if (auto parsed = parse_float(*if_text())) {
                return *parsed;
            }
            throw ValueConversionError(
                fmt::format("Input string '{}' was not in a correct format for Single", *if_text()));
        case Kind::Enum:
            return static_cast<float>(if_enum()->number);
        case Kind::Object:
        case Kind::SceneObject:
            break;
    }
    fail("Single", *this);
}

std::string Value::to_text() const {
    switch (kind()) {
        case Kind::Empty:
            return {};
        case Kind::Bool:
            return *if_bool() ? "True" : "False";
        case Kind::Int32:
            return std::to_string(*if_int32());
        case Kind::UInt32:
            return std::to_string(*if_uint32());
        case Kind::Int64:
            return std::to_string(*if_int64());
        case Kind::UInt64:
            return std::to_string(*if_uint64());
        case Kind::Float:
            // fmt writes the shortest digits that read back as the same float, so 0.1f gives
            // "0.1".
            return fmt::format("{}", *if_float());
        case Kind::Text:
            return *if_text();
        case Kind::Enum:
            // A number that names no enumerator is written as decimal digits.
            return if_enum()->name.empty() ? std::to_string(if_enum()->number) : if_enum()->name;
        case Kind::Object: {
            const auto& ref = std::get<ObjectRef>(data_);
            // The function was chosen for the object's type when the reference was made and casts
            // the untyped pointer back to it, so pointer and function must stay paired.
            return ref.text != nullptr ? ref.text(ref.pointer.get()) : std::string();
        }
        case Kind::SceneObject:
            // The kind was SceneObject just above, so the reference still had a live object to ask
            // for its name.
            return std::get<engine::Ref<engine::Object>>(data_)->name();
    }
    return {};
}

void Value::refuse(std::string_view type_name) const {
    // An enumeration also reports its type, as in "kind Enum (Colour)", since to_exactly() refuses
    // a value of a different enumeration.
    const EnumValue* e = if_enum();
    throw ValueConversionError(fmt::format("A value of kind {}{} cannot be stored as {}", to_string(kind()),
                                           e != nullptr ? " (" + e->type_name + ")" : std::string(),
                                           type_name));
}

void Value::out_of_range(std::string_view type_name) {
    throw ValueConversionError(fmt::format("Value was either too large or too small for {}", type_name));
}

bool operator==(const Value& a, const Value& b) {
    const auto kind = a.kind();
    // Kinds are not converted for the comparison: an Int32 of 1 differs from an Int64 of 1.
    if (kind != b.kind()) {
        return false;
    }
    switch (kind) {
        // Has to be decided by kind, not by the variants: a default Value and a reference to a
        // destroyed scene object are both Empty but hold different alternatives.
        case Value::Kind::Empty:
            return true;
        case Value::Kind::Object:
            return std::get<ObjectRef>(a.data_).pointer == std::get<ObjectRef>(b.data_).pointer;
        case Value::Kind::SceneObject:
            return std::get<engine::Ref<engine::Object>>(a.data_).get() ==
                   std::get<engine::Ref<engine::Object>>(b.data_).get();
        default:
            // Equal kinds mean the same alternative here, so the contents are compared. Floats
            // follow the usual rules, which makes NaN unequal to itself.
            return a.data_ == b.data_;
    }
}

// These names appear in the messages of fail() and refuse().
const char* to_string(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::Empty:
            return "Empty";
        case Value::Kind::Bool:
            return "Bool";
        case Value::Kind::Int32:
            return "Int32";
        case Value::Kind::UInt32:
            return "UInt32";
        case Value::Kind::Int64:
            return "Int64";
        case Value::Kind::UInt64:
            return "UInt64";
        case Value::Kind::Float:
            return "Float";
        case Value::Kind::Text:
            return "Text";
        case Value::Kind::Enum:
            return "Enum";
        case Value::Kind::Object:
            return "Object";
        case Value::Kind::SceneObject:
            return "SceneObject";
    }
    return "?";
}

}  // namespace binding
