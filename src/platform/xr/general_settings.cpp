/*
 * Keeps the installed settings object in a function-local static and leads from it to its manager
 * and on to the active loader, throwing at the first link that is null. Ownership is shared, so an
 * object that is replaced lives on for whoever still holds it.
 */
#include "platform/xr/general_settings.h"

namespace xr {

namespace {

// Main-thread only, like the engine objects that use it.
std::shared_ptr<GeneralSettings>& installed() {
    static std::shared_ptr<GeneralSettings> settings;
    return settings;
}

}  // namespace

Loader& ManagerSettings::active_loader() const {
    if (!active_loader_) {
        throw XrError("The XR manager has no active loader");
    }
    return *active_loader_;
}

GeneralSettings& GeneralSettings::instance() {
    if (!installed()) {
        throw XrError("No XR general settings instance is installed");
    }
    return *installed();
}

GeneralSettings* GeneralSettings::instance_or_null() {
    return installed().get();
}

std::shared_ptr<GeneralSettings> GeneralSettings::install(std::shared_ptr<GeneralSettings> settings) {
    // After the swap the parameter holds the former instance, so returning it passes that share of
    // ownership to the caller.
    std::swap(installed(), settings);
    return settings;
}

ManagerSettings& GeneralSettings::manager() const {
    if (!manager_) {
        throw XrError("The XR general settings have no manager");
    }
    return *manager_;
}

// Installs nothing. A null loader is accepted here and only shows when active_loader() throws.
std::shared_ptr<GeneralSettings> GeneralSettings::with_loader(std::shared_ptr<Loader> loader) {
    auto manager = std::make_shared<ManagerSettings>();
    manager->set_active_loader(std::move(loader));
    auto settings = std::make_shared<GeneralSettings>();
    settings->set_manager(std::move(manager));
    return settings;
}

}  // namespace xr
