#include "platform/engine/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

// More than any file is read whole; keeps "one byte past the bound" from overflowing.
constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max() / 2;
// Names tried before giving up: for a temporary, random names that were taken; for a kept copy, "-<n>".
constexpr int kNameAttempts = 1000;

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

std::filesystem::path folder_of(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Closes the descriptor on every way out.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        close();
        fd_ = fd;
    }
    int close() {
        const int result = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

// Makes renames in the folder durable.
void sync_folder(const std::filesystem::path& folder) {
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
}

// A temporary file beside `target`, created by this process alone: exclusively (never an existing file,
// never through a link) under a random name. Removed again unless it was renamed into place.
class Temporary {
  public:
    Temporary(const std::filesystem::path& target, mode_t mode) : fd_(-1) {
        const auto folder = folder_of(target);
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            std::uint64_t bits = 0;
            if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
                fail("cannot make a temporary name beside", target);
            }
            name_ = folder / fmt::format("{}{:016x}", temporary_prefix(target), bits);
            const int fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (fd >= 0) {
                fd_.reset(fd);
                return;
            }
            if (errno != EEXIST) {
                fail("cannot create", name_);
            }
        }
        fail("cannot create a temporary beside", target);
    }
    ~Temporary() {
        fd_.close();
        if (!placed_) {
            ::unlink(name_.c_str());
        }
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    const std::filesystem::path& name() const { return name_; }
    int fd() const { return fd_.get(); }

    // Writes the whole text, flushes it to disk and closes the file.
    void write(std::string_view contents) {
        while (!contents.empty()) {
            const ssize_t written = ::write(fd_.get(), contents.data(), contents.size());
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                fail("cannot write", name_);
            }
            contents.remove_prefix(static_cast<std::size_t>(written));
        }
        if (::fsync(fd_.get()) != 0) {
            fail("cannot flush", name_);
        }
        if (fd_.close() != 0) {
            fail("cannot close", name_);
        }
    }
    // The file now has another name: nothing to remove.
    void placed() { placed_ = true; }

  private:
    std::filesystem::path name_;
    FileDescriptor fd_;
    bool placed_ = false;
};

// Renames `from` to `to` unless something (a link included) is at `to`: false then.
bool rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        fail("cannot rename " + from.string() + " to", to);
    }
    // A file system without that rename: a hard link is never made over an existing name either.
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) {
            return false;
        }
        fail("cannot rename " + from.string() + " to", to);
    }
    ::unlink(from.c_str());
    return true;
}

// Gives `from` the name `stem`, or "<stem>-1", "<stem>-2", ... when that is taken; returns the name.
std::filesystem::path rename_to_free_name(const std::filesystem::path& from, const std::string& stem) {
    for (int n = 0; n < kNameAttempts; ++n) {
        const std::filesystem::path to = n == 0 ? stem : stem + "-" + std::to_string(n);
        if (rename_no_replace(from, to)) {
            sync_folder(folder_of(to));
            return to;
        }
    }
    errno = EEXIST;
    fail("no free name for", stem);
}

std::string unreadable_label(const std::string& what) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{}unreadable-{:%Y%m%d%H%M%S}{:03}", what, local, millis);
}

}  // namespace

FileRead read_file_within(const std::filesystem::path& path, std::size_t max_bytes) {
    max_bytes = std::min(max_bytes, kNoLimit);
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return {};  // nothing there (ENOTDIR: a file stands in place of a folder)
        }
        struct stat link {};
        if (errno == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            throw std::runtime_error("cannot read " + path.string() +
                                     ": a symbolic link, which is not followed");
        }
        fail("cannot read", path);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        fail("cannot read", path);
    }
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        fail("cannot read", path);
    }
    if (!S_ISREG(status.st_mode)) {
        throw std::runtime_error("cannot read " + path.string() + ": not a regular file");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > max_bytes) {
        return {FileRead::Status::TooLarge, {}};
    }
    // Sized from the file at once: growing a buffer while reading would hold up to twice the file.
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    char more[4096];
    for (;;) {
        // Into the sized buffer, then through a small one: growing the full buffer only to find the end
        // would copy the whole file. What comes past the size (a file that grew since fstat) is appended,
        // up to one byte past the bound.
        const bool sized = filled < text.size();
        char* into = sized ? text.data() + filled : more;
        const std::size_t room = sized ? text.size() - filled : std::min(sizeof more, max_bytes + 1 - filled);
        const ssize_t got = ::read(fd.get(), into, room);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("cannot read", path);
        }
        if (got == 0) {
            break;
        }
        if (!sized) {
            text.append(more, static_cast<std::size_t>(got));
        }
        filled += static_cast<std::size_t>(got);
        if (filled > max_bytes) {
            return {FileRead::Status::TooLarge, {}};
        }
    }
    text.resize(filled);
    return {FileRead::Status::Read, std::move(text)};
}

std::optional<std::string> read_file(const std::filesystem::path& path) {
    try {
        auto found = read_file_within(path, kNoLimit);
        if (found.status == FileRead::Status::Read) {
            return std::move(found.text);
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::string temporary_prefix(const std::filesystem::path& path) {
    // Appended piecewise: GCC 12 wrongly warns about "." + string at -O3.
    std::string prefix(".");
    prefix.append(path.filename().string()).append(".tmp-");
    return prefix;
}

void write_file_atomically(const std::filesystem::path& path, std::string_view contents) {
    std::error_code ignored;
    std::filesystem::create_directories(folder_of(path), ignored);
    Temporary temporary(path, 0644);
    // The permissions the user gave the file being replaced (never those of a link's target).
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        ::fchmod(temporary.fd(), existing.st_mode & 0777) != 0) {
        fail("cannot set the permissions of", temporary.name());
    }
    temporary.write(contents);
    if (::rename(temporary.name().c_str(), path.c_str()) != 0) {
        fail("cannot replace", path);
    }
    temporary.placed();
    sync_folder(folder_of(path));
}

std::filesystem::path write_copy_beside(const std::filesystem::path& path, const std::string& label,
                                        std::string_view contents) {
    const std::string stem = path.string() + "." + label;
    // The copy may hold what the file's own permissions kept from others.
    Temporary temporary(stem, 0600);
    temporary.write(contents);
    auto copy = rename_to_free_name(temporary.name(), stem);
    temporary.placed();
    return copy;
}

std::filesystem::path write_unreadable_copy(const std::filesystem::path& path, std::string_view contents,
                                            const std::string& what) {
    return write_copy_beside(path, unreadable_label(what), contents);
}

std::filesystem::path move_aside_unreadable(const std::filesystem::path& path) {
    return rename_to_free_name(path, path.string() + "." + unreadable_label({}));
}

void remove_stale_temporaries(const std::filesystem::path& path) {
    const auto folder = folder_of(path);
    const std::string prefix = temporary_prefix(path);
    // A copy's temporary: "." + the file's name, "." + the copy's label, ".tmp-" and its random part.
    const std::string copyPrefix = "." + path.filename().string() + ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const bool own = name.starts_with(prefix);
        const bool copys =
            name.starts_with(copyPrefix) && name.find(".tmp-", copyPrefix.size()) != std::string::npos;
        if (own || copys) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace engine
