// The XR plug-in management settings: one general-settings instance whose manager holds the active loader.
// Every accessor throws XrError when the piece it leads to is missing, so code that drives the runtime
// meets a real error when nothing is configured.
#pragma once

#include <memory>

#include "platform/xr/loader.h"
#include "platform/xr/xr_error.h"

namespace xr {

class ManagerSettings {
  public:
    Loader& active_loader() const;
    Loader* active_loader_or_null() const { return active_loader_.get(); }
    void set_active_loader(std::shared_ptr<Loader> loader) { active_loader_ = std::move(loader); }

  private:
    std::shared_ptr<Loader> active_loader_;
};

class GeneralSettings {
  public:
    // The installed instance; throws when none is installed.
    static GeneralSettings& instance();
    static GeneralSettings* instance_or_null();
    // Installs (or, with null, removes) the instance; returns the previous one.
    static std::shared_ptr<GeneralSettings> install(std::shared_ptr<GeneralSettings> settings);

    ManagerSettings& manager() const;
    void set_manager(std::shared_ptr<ManagerSettings> manager) { manager_ = std::move(manager); }

    // A complete configuration: settings, manager and the given loader as the active one.
    static std::shared_ptr<GeneralSettings> with_loader(std::shared_ptr<Loader> loader);

  private:
    std::shared_ptr<ManagerSettings> manager_;
};

// Installs settings for a scope and puts back what was there before (tests, the app's lifetime).
class ScopedGeneralSettings {
  public:
    explicit ScopedGeneralSettings(std::shared_ptr<GeneralSettings> settings)
        : previous_(GeneralSettings::install(std::move(settings))) {}
    ~ScopedGeneralSettings() { GeneralSettings::install(std::move(previous_)); }
    ScopedGeneralSettings(const ScopedGeneralSettings&) = delete;
    ScopedGeneralSettings& operator=(const ScopedGeneralSettings&) = delete;

  private:
    std::shared_ptr<GeneralSettings> previous_;
};

}  // namespace xr
