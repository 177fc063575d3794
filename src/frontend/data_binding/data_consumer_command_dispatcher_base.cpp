/*
 * Sends commands through the data controller together with one data object cached from a single
 * key path. The object arrives in two ways: pushed in by the listener registered on attach, or
 * read on demand by the first send that finds the cache empty. Detaching drops both the object and
 * the memory of a failed lookup, so the next attach starts afresh.
 */
#include "frontend/data_binding/data_consumer_command_dispatcher_base.h"
#include "platform/text/words.h"

namespace tevrin {

void DataConsumerCommandDispatcherBase::AttachDataConsumer() {
    // A blank reference registers no listener, so no pushed value can fill the cache.
    if (!text::is_blank(dataReferenceKeyPath)) {
        AddKeyPathListener(dataReferenceKeyPath);
    }
}

void DataConsumerCommandDispatcherBase::ProcessDataChanged(binding::DataSource& /*dataSource*/,
                                                           const std::string& /*resolvedKeyPath*/,
                                                           const std::string& localKeyPath,
                                                           const binding::Value& value,
                                                           binding::DataChangeType /*dataChangeType*/) {
    // Compares the local path because the resolved one may carry the prefix of the current
    // attachment.
    if (localKeyPath == dataReferenceKeyPath) {
        _dataObject = value;
    }
}

void DataConsumerCommandDispatcherBase::DetachDataConsumer() {
    _dataObject = {};
    _noDataObjectFound = false;
}

binding::DataSource* DataConsumerCommandDispatcherBase::GetBestDataSourceForKeyPath(
    const std::string& resolvedKeyPathPrefix, const std::string& localKeyPath,
    std::optional<std::string>& fullyResolvedKeyPath) {
    return DataConsumerCustomBase::GetBestDataSourceForKeyPath(resolvedKeyPathPrefix, localKeyPath,
                                                               fullyResolvedKeyPath);
}

void DataConsumerCommandDispatcherBase::SendCommand(const std::string& command,
                                                    const binding::ValueMap* optionalParameters) {
    binding::DataController* controller = DataController();
    if (controller == nullptr) {
        return;
    }
    if (_dataObject.is_empty()) {
        // An earlier lookup failed. Stopping here spares a search on each further send; a pushed
        // non-empty value bypasses this test because the cache is then filled.
        if (_noDataObjectFound) {
            return;
        }
        // The first listed type is only a hint: GetBestDataSource falls back to other sources when
        // the map has no entry for it.
        if (binding::DataSource* source = GetBestDataSource(FirstDataSourceType())) {
            _dataObject =
                source->GetValue(source->ResolveKeyPath(ResolvedKeyPathPrefix(), dataReferenceKeyPath));
        }
        if (_dataObject.is_empty()) {
            _noDataObjectFound = true;
            return;
        }
    }
    controller->ProcessCommand(command, _dataObject, optionalParameters);
}

}  // namespace tevrin
