#include "frontend/settings/data_consumer_window_mode.h"

#include "frontend/settings/settings_consumer_attach.h"
#include "platform/engine/application.h"

namespace tevrin {

void DataConsumerWindowMode::AttachDataConsumer() {
    _dataSource = AttachToSettingsSource(*this);
}

void DataConsumerWindowMode::AddVariableKeyPathsForComponent(engine::Component& /*component*/) {
    AddKeyPathListener(_keypathForWindowSetting);
}

void DataConsumerWindowMode::ProcessDataChanged(binding::DataSource& /*dataSource*/,
                                                const std::string& /*resolvedKeyPath*/,
                                                const std::string& localKeyPath, const binding::Value& value,
                                                binding::DataChangeType /*dataChangeType*/) {
    // A key the store does not publish is pushed once without a value at attach: that is no mode.
    if (localKeyPath == _keypathForWindowSetting && value.has_value()) {
        engine::Screen::set_mode(static_cast<engine::FullScreenMode>(value.to_int32()));
    }
}

}  // namespace tevrin
