// Whole-file reads and crash-safe whole-file writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Nullopt when the file is missing or cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path);

// Writes a temporary file in the same folder, flushes it to disk and renames it over `path`, so a crash
// leaves the old or the new file whole. Throws std::system_error on failure (the old file stays).
void write_file_atomically(const std::filesystem::path& path, std::string_view contents);

// Removes temporary files that an interrupted write_file_atomically left beside `path`.
void remove_stale_temporaries(const std::filesystem::path& path);

// The prefix of the temporary files written beside `path`.
std::string temporary_prefix(const std::filesystem::path& path);

}  // namespace engine
