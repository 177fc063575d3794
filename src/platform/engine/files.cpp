#include "platform/engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

std::atomic<unsigned> temporary_counter{0};

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

void write_all(int fd, std::string_view contents, const std::filesystem::path& path) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("cannot write", path);
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Closes the descriptor on every way out.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::optional<std::string> read_file(const std::filesystem::path& path) {
    try {
        return read_file_if_present(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> read_file_if_present(const std::filesystem::path& path) {
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;  // nothing there (ENOTDIR: a file stands in place of a folder)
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
    // Sized from the file at once: growing a buffer while reading would hold up to twice the file.
    std::string contents(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    char more[4096];
    for (;;) {
        // Into the sized buffer, then (a file that grew since fstat) through a small one.
        const bool sized = filled < contents.size();
        char* into = sized ? contents.data() + filled : more;
        const std::size_t room = sized ? contents.size() - filled : sizeof(more);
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
        if (sized) {
            filled += static_cast<std::size_t>(got);
        } else {
            contents.append(more, static_cast<std::size_t>(got));
            filled = contents.size();
        }
    }
    contents.resize(filled);
    return contents;
}

std::string temporary_prefix(const std::filesystem::path& path) {
    // Appended piecewise: GCC 12 wrongly warns about "." + string at -O3.
    std::string prefix(".");
    prefix.append(path.filename().string()).append(".tmp-");
    return prefix;
}

void write_file_atomically(const std::filesystem::path& path, std::string_view contents) {
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const auto temporary = folder / (temporary_prefix(path) + std::to_string(::getpid()) + "-" +
                                     std::to_string(temporary_counter++));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail("cannot create", temporary);
    }
    try {
        write_all(fd, contents, temporary);
        if (::fsync(fd) != 0) {
            fail("cannot flush", temporary);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        fail("cannot close", temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        fail("cannot replace", path);
    }
    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::filesystem::path write_copy_beside(const std::filesystem::path& path, const std::string& label,
                                        std::string_view contents) {
    const std::string stem = path.string() + "." + label;
    std::filesystem::path copy = stem;
    for (int n = 1; std::filesystem::exists(copy); ++n) {
        copy = stem + "-" + std::to_string(n);
    }
    write_file_atomically(copy, contents);
    return copy;
}

std::filesystem::path write_unreadable_copy(const std::filesystem::path& path, std::string_view contents,
                                            const std::string& what) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return write_copy_beside(path, fmt::format("{}unreadable-{:%Y%m%d%H%M%S}{:03}", what, local, millis),
                             contents);
}

void remove_stale_temporaries(const std::filesystem::path& path) {
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string prefix = temporary_prefix(path);
    // A copy's temporary: "." + the file's name, "." + the copy's label, ".tmp-" + the writer's numbers.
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
