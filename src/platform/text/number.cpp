#include "platform/text/number.h"

#include <cmath>

#include "platform/text/words.h"

namespace text {

namespace {

template <std::floating_point T>
std::optional<T> parse_floating(std::string_view text, T lowest, T highest) {
    if (!text.empty() && lowest >= 0 && text.front() == '-') {
        return std::nullopt;
    }
    T value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(value) || value < lowest ||
        value > highest) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<float> parse_float(std::string_view text, float lowest, float highest) {
    return parse_floating(text, lowest, highest);
}

std::optional<double> parse_double(std::string_view text, double lowest, double highest) {
    return parse_floating(text, lowest, highest);
}

std::string_view lenient_number(std::string_view text) {
    text = trim(text);
    // "+-1" stays as it is, and so is refused.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace text
