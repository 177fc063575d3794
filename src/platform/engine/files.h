// Whole-file reads and crash-safe whole-file writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Nullopt when the file is missing or cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path);

// Nullopt when nothing is at `path`. Anything there that cannot be read whole (no permission, a folder, a
// FIFO or device, a read error) throws, the message naming the cause; a FIFO is never waited on.
std::optional<std::string> read_file_if_present(const std::filesystem::path& path);

// Writes a temporary file in the same folder, flushes it to disk and renames it over `path`, so a crash
// leaves the old or the new file whole. Throws std::system_error on failure (the old file stays).
void write_file_atomically(const std::filesystem::path& path, std::string_view contents);

// Writes `contents` atomically to "<path>.<label>" beside `path` (with "-1", "-2", ... appended while that
// name is taken) and returns the name written. Throws std::system_error on failure.
std::filesystem::path write_copy_beside(const std::filesystem::path& path, const std::string& label,
                                        std::string_view contents);

// Keeps `contents`, a file's text that did not read, beside `path` as
// "<path>.<what>unreadable-<yyyyMMddHHmmssfff>" (local time) and returns the name written; `what` names a
// part of the file ("Settings.") or is empty for the whole. Throws std::system_error on failure.
std::filesystem::path write_unreadable_copy(const std::filesystem::path& path, std::string_view contents,
                                            const std::string& what = {});

// Removes temporary files that an interrupted write_file_atomically left beside `path`, its own and those
// of the copies write_copy_beside keeps beside it.
void remove_stale_temporaries(const std::filesystem::path& path);

// The prefix of the temporary files written beside `path`.
std::string temporary_prefix(const std::filesystem::path& path);

}  // namespace engine
