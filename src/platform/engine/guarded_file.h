// One of the client's own files, read once and then replaced whole at each save, without a save ever
// losing what the file held.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A file that cannot be read at all (a symbolic link, a folder, a FIFO or device, no read permission) is
// left as it is for the run. One that did not read (larger than its bound, or text its reader refused) is
// kept beside itself before the first save replaces it: its text copied, or, when it was too large to be
// read, the file itself moved aside; when that fails, it is left as it is for the run too. Each of these
// is logged once, in lines that begin with the owner's tag ("[Preferences]: ").
class GuardedFile {
  public:
    GuardedFile(std::filesystem::path path, std::size_t max_bytes, std::string tag);

    // Removes the temporaries an interrupted save left, then reads the file: its text, or nothing when it
    // is missing, larger than the bound or cannot be read.
    std::optional<std::string> read();
    // The text read did not parse (`reason` says how): it is kept beside the file before the first save.
    void refuse(std::string text, std::string reason);
    // Keeps aside what must be kept, then replaces the file atomically. Throws std::system_error when the
    // write fails or the file may not be replaced in this run (the old file then stays).
    void save(std::string_view contents);

    const std::filesystem::path& path() const { return path_; }

  private:
    void keep_aside();

    std::filesystem::path path_;
    std::size_t max_bytes_;
    std::string tag_;
    // What did not read, until it is kept aside: a refused text, or (too large) the file itself.
    std::optional<std::string> refused_;
    bool move_aside_ = false;
    std::string reason_;
    bool replaceable_ = true;
};

}  // namespace engine
