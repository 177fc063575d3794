/*
 * Guards one file through a read, an optional refusal of its text and later saves. Reading and
 * refusing only record what is wrong; the first save acts on it, keeping the old content aside
 * before writing. Once replaceable_ is false nothing sets it back, so every later save throws.
 */
#include "platform/engine/guarded_file.h"

#include <fmt/format.h>

#include <system_error>

#include "platform/engine/files.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

// The tag brings its own separator. The second place takes either a read error or the finished
// kNotKept text.
constexpr const char* kLeft = "{0}{1}; it is left as it is in this run";
constexpr const char* kKept = "{0}{1} cannot be read ({2}); it is kept as {3} before it is replaced";
constexpr const char* kNotKept = "{0} cannot be read and cannot be kept beside it ({1})";

}  // namespace

GuardedFile::GuardedFile(std::filesystem::path path, std::size_t max_bytes, std::string tag)
    : path_(std::move(path)), max_bytes_(max_bytes), tag_(std::move(tag)) {}

std::optional<std::string> GuardedFile::read() {
    remove_stale_temporaries(path_);
    FileRead found;
    try {
        found = read_file_within(path_, max_bytes_);
    } catch (const std::exception& error) {
        // Nothing replaces a file that was not read.
        replaceable_ = false;
        Log::error(fmt::format(kLeft, tag_, error.what()));
        return std::nullopt;
    }
    if (found.status == FileRead::Status::TooLarge) {
        move_aside_ = true;
        reason_ = fmt::format("it is larger than {} bytes", max_bytes_);
    }
    // A missing file ends here without a log line or a mark, so the first save simply creates it.
    if (found.status != FileRead::Status::Read) {
        return std::nullopt;
    }
    return std::move(found.text);
}

void GuardedFile::refuse(std::string text, std::string reason) {
    refused_ = std::move(text);
    reason_ = std::move(reason);
}

void GuardedFile::keep_aside() {
    if (!refused_ && !move_aside_) {
        return;
    }
    try {
        // A file too large was never held as text, so it can only be renamed; otherwise the test
        // above ensures that refused_ has a value.
        const auto kept =
            move_aside_ ? move_aside_unreadable(path_) : write_unreadable_copy(path_, *refused_);
        Log::warning(fmt::format(kKept, tag_, path_.string(), reason_, kept.string()));
    } catch (const std::exception& error) {
        replaceable_ = false;
        Log::error(fmt::format(kLeft, tag_, fmt::format(kNotKept, path_.string(), error.what())));
    }
    // Cleared after success and failure alike, so later saves neither make a second copy nor log
    // again.
    refused_.reset();
    move_aside_ = false;
}

void GuardedFile::save(std::string_view contents) {
    keep_aside();
    if (!replaceable_) {
        throw std::system_error(std::make_error_code(std::errc::operation_not_permitted),
                                "cannot save " + path_.string() + ", which was neither read nor kept aside");
    }
    try {
        write_file_atomically(path_, contents);
    } catch (const std::system_error& error) {
        // Named by the file itself rather than by its temporary.
        throw std::system_error(error.code(), "cannot save " + path_.string());
    }
}

}  // namespace engine
