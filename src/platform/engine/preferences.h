// The application's string key-value preferences, kept in prefs.json in the data directory.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Preferences {
  public:
    static constexpr const char* kFileName = "prefs.json";

    // Reads the file at once; a missing or unreadable file reads as empty.
    explicit Preferences(std::filesystem::path data_dir);

    bool has_key(const std::string& key) const;
    std::string get_string(const std::string& key, const std::string& fallback = {}) const;
    std::optional<std::string> find(const std::string& key) const;
    void set_string(const std::string& key, std::string value);
    void delete_key(const std::string& key);
    void delete_all();
    // Writes the file atomically; changes are only kept across runs after a save.
    void save();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
