#include "platform/engine/preferences.h"

#include <fmt/format.h>

#include <stdexcept>
#include <system_error>

#include "platform/engine/files.h"
#include "platform/engine/json_text.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

constexpr const char* kNotRead = "[Preferences]: {0}; it is left as it is in this run";
constexpr const char* kKept =
    "[Preferences]: {0} cannot be read ({1}); it is kept as {2} before it is replaced";
constexpr const char* kEntryKept =
    "[Preferences]: the entry \"{0}\" of {1} cannot be read ({2}); it is kept as {3}";
constexpr const char* kEntryLost =
    "[Preferences]: the entry \"{0}\" of {1} cannot be read ({2}) and cannot be kept beside it ({3})";

}  // namespace

Preferences::Preferences(std::filesystem::path data_dir) : path_(std::move(data_dir) / kFileName) {
    remove_stale_temporaries(path_);
    std::optional<std::string> text;
    try {
        text = read_file_if_present(path_);
    } catch (const std::exception& error) {
        // Nothing replaces a file that was not read.
        replaceable_ = false;
        Log::error(fmt::format(kNotRead, error.what()));
        return;
    }
    if (!text) {
        return;
    }
    std::string why;
    const auto json = parse_json_text(*text, {kMaxFileBytes, kMaxDepth}, &why);
    if (!json.is_object()) {
        // Kept aside at the first save, which would otherwise lose it; an empty file holds nothing.
        if (!text->empty()) {
            unreadable_ = std::move(*text);
            unreadable_reason_ = why.empty() ? "it is not a JSON object" : std::move(why);
        }
        return;
    }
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

void Preferences::keep_damaged_entry(const std::string& key, const std::string& reason) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.empty()) {
        return;
    }
    try {
        const auto kept = write_unreadable_copy(path_, it->second, key + ".");
        Log::warning(fmt::format(kEntryKept, key, path_.string(), reason, kept.string()));
    } catch (const std::exception& error) {
        Log::error(fmt::format(kEntryLost, key, path_.string(), reason, error.what()));
    }
}

void Preferences::keep_unreadable() {
    if (!unreadable_) {
        return;
    }
    try {
        const auto kept = write_unreadable_copy(path_, *unreadable_);
        Log::warning(fmt::format(kKept, path_.string(), unreadable_reason_, kept.string()));
    } catch (const std::exception& error) {
        replaceable_ = false;
        Log::error(fmt::format(kNotRead, path_.string() + " cannot be read and cannot be kept beside it (" +
                                             error.what() + ")"));
    }
    unreadable_.reset();
}

void Preferences::save() {
    keep_unreadable();
    if (!replaceable_) {
        throw std::runtime_error(path_.string() + " was not read or kept; it is left as it is in this run");
    }
    nlohmann::json json(foreign_);
    for (const auto& [key, value] : values_) {
        json[key] = value;
    }
    // Invalid UTF-8 in a value is replaced rather than making the whole save fail.
    try {
        write_file_atomically(path_,
                              json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    } catch (const std::system_error& error) {
        // Named by the file itself rather than by its temporary.
        throw std::system_error(error.code(), "cannot save " + path_.string());
    }
}

}  // namespace engine
