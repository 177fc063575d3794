// Whole-file reads and crash-safe whole-file writes. A symbolic link at a file's name is never followed,
// and only a file this process created itself is ever renamed into place.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What read_file_within found at a path.
struct FileRead {
    enum class Status { Missing, Read, TooLarge };
    Status status = Status::Missing;
    std::string text;  // the whole file when Read
};

// Reads the regular file at `path` when it holds at most `max_bytes`; a larger one is not read at all
// (TooLarge), and no more than that is ever held. Missing when nothing is there. Anything there that cannot
// be read whole (a symbolic link, no permission, a folder, a FIFO or device, a read error) throws, the
// message naming the cause; a link is never followed and a FIFO never waited on.
FileRead read_file_within(const std::filesystem::path& path, std::size_t max_bytes);

// The text of the regular file at `path`; nullopt when it is missing or cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path);

// Writes a temporary file in the same folder, flushes it to disk and renames it over `path`, so a crash
// leaves the old or the new file whole. The temporary is created exclusively under a name that cannot be
// guessed; the new file keeps the permissions of the regular file it replaces (0644 less the umask for a
// new one). Throws std::system_error on failure (the old file stays).
void write_file_atomically(const std::filesystem::path& path, std::string_view contents);

// Writes `contents` beside `path` as "<path>.<label>" (with "-1", "-2", ... appended while that name is
// taken by anything, a link included, which is never replaced), readable by the owner only, and returns
// the name written. Throws std::system_error on failure.
std::filesystem::path write_copy_beside(const std::filesystem::path& path, const std::string& label,
                                        std::string_view contents);

// Keeps `contents`, a file's text that did not read, beside `path` as
// "<path>.<what>unreadable-<yyyyMMddHHmmssfff>" (local time; named as write_copy_beside names) and returns
// the name written; `what` names a part of the file ("Settings.") or is empty for the whole. Throws
// std::system_error on failure.
std::filesystem::path write_unreadable_copy(const std::filesystem::path& path, std::string_view contents,
                                            const std::string& what = {});

// Keeps the file at `path` itself aside under the name write_unreadable_copy would give its copy, by
// renaming it (nothing is read or copied, so a file of any size costs no room), and returns the new name.
// Throws std::system_error on failure (the file stays where it was).
std::filesystem::path move_aside_unreadable(const std::filesystem::path& path);

// Removes temporary files that an interrupted write_file_atomically left beside `path`, its own and those
// of the copies write_copy_beside keeps beside it.
void remove_stale_temporaries(const std::filesystem::path& path);

// The prefix of the temporary files written beside `path`.
std::string temporary_prefix(const std::filesystem::path& path);

}  // namespace engine
