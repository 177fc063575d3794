// The framework's text consumer, resolving its template variables under its source's type name when it
// has no prefix (as in "settings.ServerBandwidthKbps"), and mirroring the value into an input field.
#pragma once

#include "platform/binding/data_consumer_text.h"
#include "platform/ui/text_input_field.h"

namespace tevrin {

class DataConsumerCustomText : public binding::DataConsumerText {
  public:
    // Scene value.
    engine::Ref<ui::TextInputField> _inputField;

  protected:
    void AddVariableKeyPathsForComponent(engine::Component& component) override;
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;
};

}  // namespace tevrin
