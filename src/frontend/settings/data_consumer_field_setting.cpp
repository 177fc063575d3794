#include "frontend/settings/data_consumer_field_setting.h"

#include "frontend/settings/settings_consumer_attach.h"

namespace tevrin {

void DataConsumerFieldSetting::AttachDataConsumer() {
    AttachToSettingsSource(*this);
}

void DataConsumerFieldSetting::AddVariableKeyPathsForComponent(engine::Component& /*component*/) {
    AddKeyPathListener(_keypath);
}

void DataConsumerFieldSetting::ProcessDataChanged(binding::DataSource& /*dataSource*/,
                                                  const std::string& /*resolvedKeyPath*/,
                                                  const std::string& /*localKeyPath*/,
                                                  const binding::Value& value,
                                                  binding::DataChangeType /*dataChangeType*/) {
    ui::TextInputField* field = _inputField.get();
    if (field == nullptr) {
        return;
    }
    field->placeholder = value.to_text();
    // A text being typed stays; otherwise the field shows the value in force (when the page is shown and
    // after each change).
    if (!field->is_focused()) {
        field->set_text({});
    }
}

}  // namespace tevrin
