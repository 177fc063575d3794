#include "platform/engine/preferences.h"

#include <nlohmann/json.hpp>

#include "platform/engine/files.h"

namespace engine {

Preferences::Preferences(std::filesystem::path data_dir) : path_(std::move(data_dir) / kFileName) {
    remove_stale_temporaries(path_);
    const auto text = read_file(path_);
    if (!text) {
        return;
    }
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        return;  // unreadable preferences read as empty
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

void Preferences::save() {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        json[key] = value;
    }
    // Invalid UTF-8 in a value is replaced rather than making the whole save fail.
    write_file_atomically(path_, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace engine
