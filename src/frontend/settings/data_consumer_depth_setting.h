// Shows the stored "receive depth data" choice on its switch, on every change.
#pragma once

#include <string>

#include "frontend/data_binding/data_consumer_custom_base.h"
#include "platform/ui/pressable_button.h"

namespace tevrin {

// Ties one boolean key path to one button; the overrides supply the source, the path and the
// component kind to the base class.
class DataConsumerDepthSetting : public DataConsumerCustomBase {
  public:
    // Scene values.
    std::string _keypathForDepthData = "ReceiveDepthData";
    // Overwritten by AttachDataConsumer with the source it attached to.
    engine::Ref<binding::DataSource> _dataSource;
    // May be unset; incoming values are then ignored.
    engine::Ref<ui::PressableButton> _depthToogle;

  protected:
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;
    void AttachDataConsumer() override;
    void AddVariableKeyPathsForComponent(engine::Component& component) override;
    // Values go to _depthToogle, not to the component handed to AddVariableKeyPathsForComponent.
    std::vector<ComponentKind> GetComponentTypes() override {
        return {ComponentKind::Of<ui::PressableButton>()};
    }
};

}  // namespace tevrin
