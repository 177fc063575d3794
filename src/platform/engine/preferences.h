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

    // Reads the file at once; a missing or unreadable file reads as empty. A file that is no JSON object
    // is kept beside itself ("prefs.json.unreadable-<yyyyMMddHHmmssfff>") at the first save; one that
    // cannot be read at all, or whose copy fails, is never replaced in this run.
    explicit Preferences(std::filesystem::path data_dir);

    bool has_key(const std::string& key) const;
    std::string get_string(const std::string& key, const std::string& fallback = {}) const;
    std::optional<std::string> find(const std::string& key) const;
    void set_string(const std::string& key, std::string value);
    void delete_key(const std::string& key);
    void delete_all();
    // Writes the file atomically; changes are only kept across runs after a save. Throws when the write
    // fails or the file may not be replaced (the old file then stays).
    void save();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::map<std::string, std::string> values_;
    // The text of a file that did not read, until it is kept beside it.
    std::optional<std::string> unreadable_;
    bool replaceable_ = true;

    void keep_unreadable();
};

}  // namespace engine
