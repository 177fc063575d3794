// Where the application keeps its files: the data directory, the packaged-data directory, the preferences.
#pragma once

#include <filesystem>
#include <memory>

namespace engine {

class Preferences;

class ApplicationStorage {
  public:
    // An empty packaged directory means the data directory's "packaged" folder.
    ApplicationStorage(std::filesystem::path data_dir, std::filesystem::path packaged_dir);
    ~ApplicationStorage();
    ApplicationStorage(const ApplicationStorage&) = delete;
    ApplicationStorage& operator=(const ApplicationStorage&) = delete;

    const std::filesystem::path& data_dir() const { return data_dir_; }
    const std::filesystem::path& packaged_dir() const { return packaged_dir_; }
    // Read from the data directory when first asked for, so a run that never needs it reads no file.
    Preferences& preferences();

  private:
    std::filesystem::path data_dir_;
    std::filesystem::path packaged_dir_;
    std::unique_ptr<Preferences> preferences_;
};

}  // namespace engine
