#include "frontend/settings/data_consumer_passthrough_settings.h"

#include "frontend/settings/settings_consumer_attach.h"

namespace tevrin {

void DataConsumerPassthroughSettings::AttachDataConsumer() {
    _dataSource = AttachToSettingsSource(*this);
}

void DataConsumerPassthroughSettings::AddVariableKeyPathsForComponent(engine::Component& /*component*/) {
    AddKeyPathListener(_keypathForCodecPreference);
}

void DataConsumerPassthroughSettings::ProcessDataChanged(binding::DataSource& /*dataSource*/,
                                                         const std::string& /*resolvedKeyPath*/,
                                                         const std::string& /*localKeyPath*/,
                                                         const binding::Value& value,
                                                         binding::DataChangeType /*dataChangeType*/) {
    // A key the store does not publish is pushed once without a value at attach: that is no mode.
    if (value.is_empty()) {
        return;
    }
    if (ui::ToggleGroup* group = _appModeSettings.get()) {
        group->force_select(value.to_int32());
    }
}

}  // namespace tevrin
