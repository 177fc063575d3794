#include "platform/engine/preferences.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "platform/engine/files.h"
#include "platform/engine/json_text.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

constexpr const char* kNotRead = "[Preferences]: {0}; it is left as it is in this run";
constexpr const char* kKept = "[Preferences]: {0} cannot be read; it is kept as {1} before it is replaced";

// Local time as yyyyMMddHHmmssfff, the stamp the data file's kept copies carry too.
std::string local_timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{:%Y%m%d%H%M%S}{:03}", local, millis);
}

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
    const auto json = parse_json_text(*text);
    if (!json.is_object()) {
        // Kept aside at the first save, which would otherwise lose it; an empty file holds nothing.
        if (!text->empty()) {
            unreadable_ = std::move(*text);
        }
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            values_[key] = value.get<std::string>();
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
    values_[key] = std::move(value);
}

void Preferences::delete_key(const std::string& key) {
    values_.erase(key);
}

void Preferences::delete_all() {
    values_.clear();
}

void Preferences::keep_unreadable() {
    if (!unreadable_) {
        return;
    }
    try {
        const auto kept = write_copy_beside(path_, "unreadable-" + local_timestamp(), *unreadable_);
        Log::warning(fmt::format(kKept, path_.string(), kept.string()));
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
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        json[key] = value;
    }
    // Invalid UTF-8 in a value is replaced rather than making the whole save fail.
    write_file_atomically(path_, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace engine
