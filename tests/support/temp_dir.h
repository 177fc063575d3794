// A temporary folder that is removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    // The names of the entries directly in the folder that start with `prefix`, sorted.
    std::vector<std::string> names_starting_with(const std::string& prefix) const;

  private:
    std::filesystem::path path_;
};

}  // namespace test_support
