// Applies the stored interaction mode to the menu panel, at attach and after every change.
#pragma once

#include <string>

#include "frontend/data_binding/data_consumer_custom_base.h"
#include "frontend/managers/panel_view_mode_manager.h"

namespace tevrin {

class DataConsumerNearInteractionMode : public DataConsumerCustomBase {
  public:
    // Scene values.
    std::string _keypathForInteractionModeSetting = "NearInteractionModeEnabled";
    engine::Ref<PanelViewModeManager> _panelViewModeManager;

  protected:
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;
    void AddVariableKeyPathsForComponent(engine::Component& component) override;
    std::vector<ComponentKind> GetComponentTypes() override {
        return {ComponentKind::Of<PanelViewModeManager>()};
    }
};

}  // namespace tevrin
