#include "frontend/history/history_reader.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tevrin {
namespace {

using Json = nlohmann::json;
using Servers = binding::InsertionOrderedMap<std::uint64_t, HistoryEntry>;

constexpr std::string_view kEntries = "entries";
constexpr std::string_view kKey = "key";
constexpr std::string_view kValue = "value";

// What an open object or array is in the history.
enum class Frame { Root, Entries, Entry, Value, Other };

// Keeps the outcome a reader of the whole document would give: a member that repeats counts as its last
// occurrence, whatever the earlier ones held.
class HistoryHandler : public nlohmann::json_sax<Json> {
  public:
    Servers servers;
    std::string error;

    // Called after a successful parse: the shape checks that only the whole text can answer.
    void Finish() {
        if (!rootIsObject_ || !entriesSeen_ || !entriesIsArray_) {
            throw HistoryFormatError("the history has no \"entries\" array");
        }
        if (!entriesValid_) {
            throw HistoryFormatError(error.empty() ? "a history entry has no numeric \"key\" and \"value\""
                                                   : error);
        }
    }

    bool null() override { return Scalar(Json()); }
    bool boolean(bool value) override { return Scalar(Json(value)); }
    bool number_integer(number_integer_t value) override { return Scalar(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override {
        if (Parent() == Frame::Entry && key_ == kKey) {
            entryKey_ = value;
            entryKeyValid_ = true;
            return true;
        }
        return Scalar(Json(value));
    }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return Scalar(Json(value)); }
    bool string(string_t& value) override { return Scalar(Json(std::move(value))); }
    bool binary(binary_t& /*value*/) override { return Scalar(Json()); }

    bool start_object(std::size_t /*elements*/) override { return Open(false); }
    bool start_array(std::size_t /*elements*/) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& value) override {
        key_ = value;
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& exception) override {
        error = exception.what();
        return false;
    }

  private:
    std::optional<Frame> Parent() const {
        return stack_.empty() ? std::nullopt : std::optional(stack_.back());
    }

    // A member value that is neither the entries array nor an entry: records what its place demands.
    void Misplaced() {
        switch (stack_.empty() ? Frame::Other : stack_.back()) {
            case Frame::Root:
                if (key_ == kEntries) {
                    StartEntries(false);
                }
                break;
            case Frame::Entries:
                Invalid("a history entry is no object");
                break;
            case Frame::Entry:
                if (key_ == kKey) {
                    entryKeyValid_ = false;
                } else if (key_ == kValue) {
                    element_.reset();
                    valueSeen_ = true;
                }
                break;
            case Frame::Value:
            case Frame::Other:
                break;
        }
    }

    bool Scalar(const Json& value) {
        if (stack_.empty()) {
            rootIsObject_ = false;
        } else if (stack_.back() == Frame::Value) {
            SetField(&value);
        } else {
            Misplaced();
        }
        return true;
    }

    // A field's member: its value read as a whole document would read it; null for a nested value.
    void SetField(const Json* value) {
        const auto& fields = HistoryElement::Fields().fields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].name != key_) {
                continue;
            }
            const std::uint32_t bit = 1u << i;
            try {
                if (value == nullptr) {
                    throw HistoryFormatError("Member '" + key_ + "' has the wrong form");
                }
                if (element_) {
                    fields[i].from_json(*element_, *value);
                }
                fieldErrors_ &= ~bit;
            } catch (const std::exception& fault) {
                fieldErrors_ |= bit;
                fieldError_ = fault.what();
            }
            return;
        }
    }

    bool Open(bool isArray) {
        if (stack_.size() >= kMaxHistoryDepth) {
            error = "the history nests deeper than " + std::to_string(kMaxHistoryDepth) + " levels";
            return false;
        }
        Frame frame = Frame::Other;
        if (stack_.empty()) {
            rootIsObject_ = !isArray;
            frame = isArray ? Frame::Other : Frame::Root;
        } else if (stack_.back() == Frame::Root && key_ == kEntries) {
            StartEntries(isArray);
            frame = isArray ? Frame::Entries : Frame::Other;
        } else if (stack_.back() == Frame::Entries && !isArray) {
            frame = Frame::Entry;
            entryKeyValid_ = false;
            valueSeen_ = false;
            element_.reset();
        } else if (stack_.back() == Frame::Entry && key_ == kValue && !isArray) {
            frame = Frame::Value;
            valueSeen_ = true;
            element_ = std::make_shared<HistoryElement>();
            fieldErrors_ = 0;
        } else if (stack_.back() == Frame::Value) {
            SetField(nullptr);
        } else {
            Misplaced();
        }
        stack_.push_back(frame);
        return true;
    }

    bool Close() {
        const Frame frame = stack_.back();
        stack_.pop_back();
        if (frame == Frame::Value && fieldErrors_ != 0) {
            // The value is read whole or not at all.
            element_.reset();
            error = fieldError_;
        }
        if (frame == Frame::Entry) {
            if (!entryKeyValid_ || !valueSeen_ || !element_) {
                Invalid(error.empty() ? "a history entry has no numeric \"key\" and object \"value\""
                                      : error);
            } else if (entriesValid_) {
                servers.insert_or_assign(entryKey_, std::move(element_));
            }
            element_.reset();
        }
        return true;
    }

    // A (repeated) "entries" member: the last one is the history.
    void StartEntries(bool isArray) {
        entriesSeen_ = true;
        entriesIsArray_ = isArray;
        entriesValid_ = true;
        error.clear();
        servers = Servers();
    }

    void Invalid(const std::string& why) {
        if (entriesValid_) {
            error = why;
        }
        entriesValid_ = false;
        servers = Servers();
    }

    std::vector<Frame> stack_;
    std::string key_;
    bool rootIsObject_ = false;
    bool entriesSeen_ = false;
    bool entriesIsArray_ = false;
    bool entriesValid_ = false;
    // The open entry.
    std::uint64_t entryKey_ = 0;
    bool entryKeyValid_ = false;
    bool valueSeen_ = false;
    HistoryEntry element_;
    std::uint32_t fieldErrors_ = 0;
    std::string fieldError_;
};

}  // namespace

Servers ReadHistory(std::string_view text) {
    // The reader takes a NUL byte for the end of its input; a JSON text holds none.
    if (text.find('\0') != std::string_view::npos) {
        throw HistoryFormatError("the history holds a NUL byte");
    }
    HistoryHandler handler;
    if (!Json::sax_parse(text, &handler)) {
        throw HistoryFormatError(handler.error);
    }
    handler.Finish();
    return std::move(handler.servers);
}

}  // namespace tevrin
