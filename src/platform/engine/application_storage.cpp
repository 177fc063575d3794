/*
 * Holds the two folders and creates the preferences on first use, then returns that same object.
 */
#include "platform/engine/application_storage.h"

#include <utility>

#include "platform/engine/preferences.h"

namespace engine {

// data_dir_ is initialised first, so the fallback reads the member, not the moved-from parameter.
ApplicationStorage::ApplicationStorage(std::filesystem::path data_dir, std::filesystem::path packaged_dir)
    : data_dir_(std::move(data_dir)),
      packaged_dir_(packaged_dir.empty() ? data_dir_ / "packaged" : std::move(packaged_dir)) {}

// Defined here because unique_ptr needs the complete Preferences type to delete it.
ApplicationStorage::~ApplicationStorage() = default;

Preferences& ApplicationStorage::preferences() {
    if (!preferences_) {
        preferences_ = std::make_unique<Preferences>(data_dir_);
    }
    return *preferences_;
}

}  // namespace engine
