/*
 * Splits a JSON object into two maps, the text entries that the accessors serve and everything
 * else set aside untouched, and merges both again on save. Edits change memory only until save()
 * hands the merged text to the same guarded file that the constructor read. A key sits in at most
 * one of the two maps, which is why setting and deleting touch both.
 */
#include "platform/engine/preferences.h"

#include <fmt/format.h>

#include <exception>

#include "platform/engine/files.h"
#include "platform/engine/json_text.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

constexpr const char* kEntryKept =
    "[Preferences]: the entry \"{0}\" of {1} cannot be read ({2}); it is kept as {3}";
constexpr const char* kEntryLost =
    "[Preferences]: the entry \"{0}\" of {1} cannot be read ({2}) and cannot be kept beside it ({3})";

}  // namespace

Preferences::Preferences(std::filesystem::path data_dir)
    : file_(std::move(data_dir) / kFileName, kMaxFileBytes, "[Preferences]: ") {
    auto text = file_.read();
    if (!text) {
        return;
    }
    std::string why;
    const auto json = parse_json_text(*text, {kMaxFileBytes, kMaxDepth}, &why);
    if (!json.is_object()) {
        // Kept aside at the first save, which would otherwise lose it; an empty file holds nothing.
        if (!text->empty()) {
            // The parser's own reason is preferred; when it gave none, the generic text stands in.
            file_.refuse(std::move(*text), why.empty() ? "it is not a JSON object" : std::move(why));
        }
        return;
    }
    // From {"a": "x", "b": 3}, a lands in values_ and b in foreign_, so has_key("b") is false
    // although b is still saved.
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else {
            foreign_[key] = value;
        }
    }
}

bool Preferences::has_key(const std::string& key) const {
    return values_.count(key) != 0;
}

std::string Preferences::get_string(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

std::optional<std::string> Preferences::find(const std::string& key) const {
    auto it = values_.find(key);
    // Unlike get_string with its default fallback, this tells a missing key from one stored as
    // empty text.
    return it == values_.end() ? std::nullopt : std::optional(it->second);
}

void Preferences::set_string(const std::string& key, std::string value) {
    foreign_.erase(key);
    values_[key] = std::move(value);
}

void Preferences::delete_key(const std::string& key) {
    values_.erase(key);
    foreign_.erase(key);
}

void Preferences::delete_all() {
    values_.clear();
    foreign_.clear();
}

// The entry itself stays in values_, so the next save writes it again unless the caller replaces
// or deletes it.
void Preferences::keep_damaged_entry(const std::string& key, const std::string& reason) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.empty()) {
        return;
    }
    try {
        const auto kept = write_unreadable_copy(path(), it->second, key + ".");
        Log::warning(fmt::format(kEntryKept, key, path().string(), reason, kept.string()));
    } catch (const std::exception& error) {
        Log::error(fmt::format(kEntryLost, key, path().string(), reason, error.what()));
    }
}

void Preferences::save() {
    // Parentheses matter here: braces could wrap the map in a one-element array. An empty map
    // still gives an object, so saving after delete_all writes {}.
    nlohmann::json json(foreign_);
    for (const auto& [key, value] : values_) {
        json[key] = value;
    }
    // Invalid UTF-8 in a value is replaced rather than making the whole save fail.
    file_.save(json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace engine
