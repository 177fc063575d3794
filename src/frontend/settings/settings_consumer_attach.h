// What the settings page's consumers share at attach: the first source they were attached to, which is
// the settings store in the scene.
#pragma once

#include "frontend/data_binding/data_consumer_custom_base.h"
#include "frontend/settings/i_settings_data_source.h"
#include "platform/binding/data_source.h"

namespace tevrin {

inline binding::DataSource* FirstAttachedSource(const binding::DataSourceMap& sources) {
    return sources.empty() ? nullptr : sources.begin()->second.get();
}

// The key-path prefix becomes the first listed type name; answers the first attached source (null when
// none is attached).
inline binding::DataSource* AttachToSettingsSource(DataConsumerCustomBase& consumer) {
    if (auto type = consumer.DataSourceTypes(); !type.empty()) {
        consumer.SetResolvedKeyPathPrefix(type.front());
    }
    return consumer.DataSources() != nullptr ? FirstAttachedSource(*consumer.DataSources()) : nullptr;
}

inline ISettingsDataSource* AsSettingsSource(binding::DataSource* source) {
    return dynamic_cast<ISettingsDataSource*>(source);
}

}  // namespace tevrin
