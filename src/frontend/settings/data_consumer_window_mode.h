// Sets the screen's full-screen mode from a stored number.
#pragma once

#include <string>

#include "frontend/data_binding/data_consumer_custom_base.h"

namespace tevrin {

class DataConsumerWindowMode : public DataConsumerCustomBase {
  public:
    // Scene values.
    std::string _keypathForWindowSetting = "WindowMode";
    engine::Ref<binding::DataSource> _dataSource;

  protected:
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;
    void AttachDataConsumer() override;
    void AddVariableKeyPathsForComponent(engine::Component& component) override;
    std::vector<ComponentKind> GetComponentTypes() override {
        return {ComponentKind::Of<DataConsumerWindowMode>()};
    }
    bool ManageChildren() override { return false; }
};

}  // namespace tevrin
