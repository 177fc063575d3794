/*
 * Mirrors one stored boolean on a toggle button. Attaching keeps the settings source, the
 * registered key path names the setting to follow, and each value that arrives is forced onto the
 * button.
 */
#include "frontend/settings/data_consumer_depth_setting.h"

#include "frontend/settings/settings_consumer_attach.h"

namespace tevrin {

void DataConsumerDepthSetting::AttachDataConsumer() {
    _dataSource = AttachToSettingsSource(*this);
}

void DataConsumerDepthSetting::AddVariableKeyPathsForComponent(engine::Component& /*component*/) {
    AddKeyPathListener(_keypathForDepthData);
}

void DataConsumerDepthSetting::ProcessDataChanged(binding::DataSource& /*dataSource*/,
                                                  const std::string& /*resolvedKeyPath*/,
                                                  const std::string& /*localKeyPath*/,
                                                  const binding::Value& value,
                                                  binding::DataChangeType /*dataChangeType*/) {
    // With no button set in the scene, the value is dropped and nothing else changes.
    if (ui::PressableButton* toggle = _depthToogle.get()) {
        toggle->force_set_toggled(value.to_bool());
    }
}

}  // namespace tevrin
