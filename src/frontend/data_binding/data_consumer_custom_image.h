// Shows the picture published under one key path in a UI image.
#pragma once

#include <string>

#include "frontend/data_binding/data_consumer_custom_base.h"
#include "platform/ui/image.h"

namespace tevrin {

// keyPath serves twice: it is the path listened to and the one ProcessDataChanged compares with.
// Changing it after the listener was added makes later changes under the old path fall out at that
// comparison.
class DataConsumerCustomImage : public DataConsumerCustomBase {
  public:
    // Scene values.
    std::string keyPath = "icon";
    // Replaced as soon as a component is added, so an image set in the scene lasts only until
    // then.
    engine::Ref<ui::Image> iconImage;

  protected:
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;
    void AddVariableKeyPathsForComponent(engine::Component& component) override;
    // Has to agree with the dynamic_cast in AddVariableKeyPathsForComponent, which leaves
    // iconImage null for another kind.
    std::vector<ComponentKind> GetComponentTypes() override { return {ComponentKind::Of<ui::Image>()}; }
    bool IsConsumerOfOwnClass(const engine::Component& component) const override {
        return IsOfClass<DataConsumerCustomImage>(component);
    }
    binding::DataSource* GetBestDataSourceForKeyPath(
        const std::string& resolvedKeyPathPrefix, const std::string& localKeyPath,
        std::optional<std::string>& fullyResolvedKeyPath) override;
};

}  // namespace tevrin
