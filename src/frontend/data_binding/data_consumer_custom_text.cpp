/*
 * Each variable of a text component becomes a full key path on the source, noted in the
 * component's info and listened to. When a value arrives there, the base handles it, the text is
 * applied and the input field is filled. A component without text info, or with no source to be
 * found, gets no listener here.
 */
#include "frontend/data_binding/data_consumer_custom_text.h"

namespace tevrin {

void DataConsumerCustomText::AddVariableKeyPathsForComponent(engine::Component& component) {
    TextComponentInfo* info = GetTextComponentInfo(component);
    if (info == nullptr) {
        return;
    }
    binding::DataSource* source = GetBestDataSource(first_data_source_type());
    if (source == nullptr) {
        return;
    }
    for (const auto& variable : info->variables) {
        if (GetResolvedKeyPathPrefix().empty()) {
            // Once set, the prefix is no longer empty, so later variables keep it.
            SetResolvedKeyPathPrefix(first_data_source_type());
        }
        const std::string resolved = source->ResolveKeyPath(GetResolvedKeyPathPrefix(), variable);
        info->add_key_path(resolved, variable);
        // Listens at exactly the resolved path: it stands in for the local one.
        RegisterKeyPathListener(*source, resolved, resolved);
    }
}

void DataConsumerCustomText::ProcessDataChanged(binding::DataSource& dataSource,
                                                const std::string& resolvedKeyPath,
                                                const std::string& localKeyPath, const binding::Value& value,
                                                binding::DataChangeType dataChangeType) {
    binding::DataConsumerText::ProcessDataChanged(dataSource, resolvedKeyPath, localKeyPath, value,
                                                  dataChangeType);
    ApplyTextChanges();
    if (ui::TextInputField* field = _inputField.get()) {
        // With several variables the field shows the value that changed last, not the whole text.
        field->set_text(value.to_text());  // the empty value shows as the empty text
        // Comes after set_text so that the end is that of the new text.
        field->move_text_end(false);
    }
}

}  // namespace tevrin
