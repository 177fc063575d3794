// What the settings page's consumers need of the settings store: the live record.
#pragma once

#include <memory>

#include "frontend/settings/settings_holder.h"

namespace tevrin {

class ISettingsDataSource {
  public:
    virtual ~ISettingsDataSource() = default;
    // Null only before the store has been initialized.
    virtual std::shared_ptr<SettingsHolder> CurrentSettings() const = 0;
};

}  // namespace tevrin
