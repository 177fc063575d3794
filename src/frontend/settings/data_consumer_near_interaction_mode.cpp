/*
 * Follows the stored interaction mode and passes each value, read as a boolean, to the panel's
 * view mode.
 */
#include "frontend/settings/data_consumer_near_interaction_mode.h"

namespace tevrin {

void DataConsumerNearInteractionMode::AddVariableKeyPathsForComponent(engine::Component& /*component*/) {
    // The path carries the first source's type as prefix: with type "settings" and the default key
    // it is "settings.NearInteractionModeEnabled".
    AddKeyPathListener(FirstDataSourceType().value_or("") + "." + _keypathForInteractionModeSetting);
}

void DataConsumerNearInteractionMode::ProcessDataChanged(binding::DataSource& /*dataSource*/,
                                                         const std::string& /*resolvedKeyPath*/,
                                                         const std::string& /*localKeyPath*/,
                                                         const binding::Value& value,
                                                         binding::DataChangeType /*dataChangeType*/) {
    // Without a panel the value is dropped.
    if (PanelViewModeManager* panel = _panelViewModeManager.get()) {
        panel->ChangeViewMode(value.to_bool());
    }
}

}  // namespace tevrin
