// Numbers read from whole texts: the text must be the number and nothing else, and the number must lie
// in the caller's range. No blanks and no '+'; a '-' only where the range goes below zero.
#pragma once

#include <charconv>
#include <concepts>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

namespace text {

enum class NumberFault { None, NotANumber, OutOfRange };

template <class T>
struct NumberRead {
    T value{};
    NumberFault fault = NumberFault::NotANumber;
};

// A decimal integer in [lowest, highest]. Digits too many for T read as out of range, even when junk
// follows them.
template <std::integral T>
NumberRead<T> read_integer(std::string_view text, T lowest = std::numeric_limits<T>::min(),
                           T highest = std::numeric_limits<T>::max()) {
    if (text.empty()) {
        return {};
    }
    if constexpr (std::is_signed_v<T>) {
        if (lowest >= 0 && text.front() == '-') {
            return {};  // "-0" is no count
        }
    }
    T value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range) {
        return {value, NumberFault::OutOfRange};
    }
    if (error != std::errc{} || stop != end) {
        return {};
    }
    if (value < lowest || value > highest) {
        return {value, NumberFault::OutOfRange};
    }
    return {value, NumberFault::None};
}

template <std::integral T>
std::optional<T> parse_integer(std::string_view text, T lowest = std::numeric_limits<T>::min(),
                               T highest = std::numeric_limits<T>::max()) {
    const NumberRead<T> read = read_integer<T>(text, lowest, highest);
    return read.fault == NumberFault::None ? std::optional<T>(read.value) : std::nullopt;
}

// A finite decimal number in [lowest, highest] ("2", "-0.5", ".5", "1e3"); "inf" and "nan" are refused.
std::optional<float> parse_float(std::string_view text, float lowest = std::numeric_limits<float>::lowest(),
                                 float highest = std::numeric_limits<float>::max());
std::optional<double> parse_double(std::string_view text,
                                   double lowest = std::numeric_limits<double>::lowest(),
                                   double highest = std::numeric_limits<double>::max());

// The number in a text that readers of user-typed values take leniently: blanks around it and one '+'
// before it dropped. The result still goes through the strict parse.
std::string_view lenient_number(std::string_view text);

}  // namespace text
