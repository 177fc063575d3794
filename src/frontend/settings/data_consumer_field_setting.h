// Shows a stored number on a text field: the value in force is the field's placeholder, and a text that
// is not being edited gives way to it, so the page shows what the client will use.
#pragma once

#include <string>

#include "frontend/data_binding/data_consumer_custom_base.h"
#include "platform/ui/text_input_field.h"

namespace tevrin {

class DataConsumerFieldSetting : public DataConsumerCustomBase {
  public:
    // Scene values.
    std::string _keypath;
    engine::Ref<ui::TextInputField> _inputField;

  protected:
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;
    void AttachDataConsumer() override;
    void AddVariableKeyPathsForComponent(engine::Component& component) override;
    std::vector<ComponentKind> GetComponentTypes() override {
        return {ComponentKind::Of<ui::TextInputField>()};
    }
};

}  // namespace tevrin
