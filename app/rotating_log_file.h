// A log file that never grows past a bound. When the next line would take it past its size, the file is
// kept as NAME.1, the files kept before move one number up (NAME.1 to NAME.2, ...), the oldest is given up,
// and a new file is begun; at most (1 + kept) files of at most max_bytes each.
// Another program may write into the folder, so only the client's own files are written or moved: a file
// is written only when this made it (never through a link or a name already taken), and only regular files
// are moved along. A move onto a link planted at a kept name replaces the link, never what it points at.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class RotatingLogFile {
  public:
    // kept: how many earlier files are kept beside the one being written (at least 1).
    RotatingLogFile(std::filesystem::path path, std::size_t max_bytes, int kept);
    ~RotatingLogFile();
    RotatingLogFile(const RotatingLogFile&) = delete;
    RotatingLogFile& operator=(const RotatingLogFile&) = delete;

    // Keeps the file at the path (at start, the previous run's) as NAME.1 and begins a new one. The reason
    // when there is no file to write: something else than a regular file at the path, a previous file
    // that cannot be kept, or a new one that cannot be made.
    std::optional<std::string> open();
    bool is_open() const { return fd_ >= 0; }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path kept_path(int number) const;

    // Appends one line, its line feed included, whole to one file: a new file is begun first when the
    // line would not fit in what is left. Only a line longer than a whole file is cut, across files. A
    // write the disk refuses loses the line, not the file. When a new file cannot be begun the file is
    // given up, and the reason is returned.
    std::optional<std::string> append(std::string_view line);

  private:
    std::optional<std::string> keep_current();
    std::optional<std::string> begin_file();
    void write_all(std::string_view bytes);
    void close();

    std::filesystem::path path_;
    std::size_t max_bytes_;
    int kept_;
    int fd_ = -1;
    std::size_t written_ = 0;
};

}  // namespace app
