/*
 * Checks JSON text before a document is built from it. The cheap tests for size and NUL bytes come
 * first, then a pass that only counts nesting, and only text that passes all of them is parsed
 * into a value. Each refusal returns a discarded value, which is not the same as JSON null.
 */
#include "platform/engine/json_text.h"

#include <fmt/format.h>

namespace engine {
namespace {

// A first pass that builds nothing: it stops at the first value nested deeper than the limit.
class DepthCheck : public nlohmann::json_sax<nlohmann::json> {
  public:
    explicit DepthCheck(std::size_t max_depth) : max_depth_(max_depth) {}

    bool too_deep() const { return too_deep_; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    // Ends the pass with too_deep_ still false, which is how the caller tells bad syntax from deep
    // nesting.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    std::size_t max_depth_;
    std::size_t depth_ = 0;
    bool too_deep_ = false;

    bool enter() {
        // Only objects and arrays count. With a limit of 2, [[1]] reaches depth 2 and passes,
        // while [[[1]]] stops at its third bracket; a limit of 0 admits plain values only.
        if (++depth_ > max_depth_) {
            too_deep_ = true;
            return false;
        }
        return true;
    }
    bool leave() {
        --depth_;
        return true;
    }
};

nlohmann::json refused(std::string* why, std::string reason) {
    if (why != nullptr) {
        *why = std::move(reason);
    }
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

}  // namespace

// Applies no bound on size or depth, unlike parse_json_text.
bool is_json_text(std::string_view text) {
    return text.find('\0') == std::string_view::npos && nlohmann::json::accept(text);
}

nlohmann::json parse_json_text(std::string_view text, JsonLimits limits, std::string* why) {
    // A text of exactly max_bytes passes. With the default of 0 any text that is not empty is
    // refused.
    if (text.size() > limits.max_bytes) {
        return refused(why, fmt::format("it is larger than {} bytes", limits.max_bytes));
    }
    if (text.find('\0') != std::string_view::npos) {
        return refused(why, "it holds a NUL byte");
    }
    DepthCheck check(limits.max_depth);
    if (!nlohmann::json::sax_parse(text, &check)) {
        return refused(why, check.too_deep() ? fmt::format("it nests deeper than {} levels", limits.max_depth)
                                             : std::string("it is not JSON"));
    }
    // The text is read a second time, now to build the value. The last argument turns exceptions
    // off, so a failure here would also come back as a discarded value.
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace engine
