// The application's string key-value preferences, kept in prefs.json in the data directory.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/guarded_file.h"

namespace engine {

class Preferences {
  public:
    static constexpr const char* kFileName = "prefs.json";

    // Bounds of a file this client would write: the settings record and a few texts, with room for
    // entries of other programs.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxDepth = 16;

    // Reads the file at once; a missing or unreadable file reads as empty. A file that is no JSON object,
    // or larger or deeper than the bounds above, is kept beside itself
    // ("prefs.json.unreadable-<yyyyMMddHHmmssfff>": a copy, or the file itself when it is too large to be
    // read) at the first save; one that cannot be read at all (a link among them), or that cannot be kept,
    // is never replaced in this run.
    explicit Preferences(std::filesystem::path data_dir);

    // The text entries. Entries of other kinds (another program's, a hand edit) are not seen here but
    // are kept as they were and written back at each save, unless a text replaces them or they are
    // deleted.
    bool has_key(const std::string& key) const;
    std::string get_string(const std::string& key, const std::string& fallback = {}) const;
    std::optional<std::string> find(const std::string& key) const;
    void set_string(const std::string& key, std::string value);
    void delete_key(const std::string& key);
    void delete_all();
    // Keeps the text of the entry `key` beside the file ("prefs.json.<key>.unreadable-<stamp>"), for an
    // entry its reader found damaged; logs a warning with `reason` and what was kept, or an error when
    // the copy cannot be written. Nothing happens for a missing or empty entry.
    void keep_damaged_entry(const std::string& key, const std::string& reason) const;
    // Writes the file atomically; changes are only kept across runs after a save. Throws when the write
    // fails or the file may not be replaced (the old file then stays).
    void save();
    const std::filesystem::path& path() const { return file_.path(); }

  private:
    GuardedFile file_;
    std::map<std::string, std::string> values_;
    std::map<std::string, nlohmann::json> foreign_;
};

}  // namespace engine
