// Selects the application-mode entry of a toggle group from a stored number, on every change.
#pragma once

#include <string>

#include "frontend/data_binding/data_consumer_custom_base.h"
#include "platform/ui/toggle_group.h"

namespace tevrin {

class DataConsumerPassthroughSettings : public DataConsumerCustomBase {
  public:
    // Scene values.
    std::string _keypathForCodecPreference = "ApplicationMode";
    engine::Ref<binding::DataSource> _dataSource;
    engine::Ref<ui::ToggleGroup> _appModeSettings;

  protected:
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;
    void AttachDataConsumer() override;
    void AddVariableKeyPathsForComponent(engine::Component& component) override;
    std::vector<ComponentKind> GetComponentTypes() override { return {ComponentKind::Of<ui::ToggleGroup>()}; }
};

}  // namespace tevrin
