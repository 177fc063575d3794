/*
 * Keeps the latest value notified for the reference key path, or the one set by hand, and sends it
 * along with each command.
 */
#include "platform/binding/data_consumer_command_dispatcher.h"
#include "platform/text/words.h"

namespace binding {

void DataConsumerCommandDispatcher::SendCommand(const std::string& command,
                                                const ValueMap* optionalParameters) {
    if (DataController* controller = GetDataController()) {
        controller->ProcessCommand(command, data_object_, optionalParameters);
    }
}

void DataConsumerCommandDispatcher::AttachDataConsumer() {
    if (!text::is_blank(data_reference_key_path)) {
        AddKeyPathListener(data_reference_key_path);
    }
}

void DataConsumerCommandDispatcher::DetachDataConsumer() {
    // Dropped so that a later attachment cannot send the previous one's object before its own
    // value arrives.
    data_object_ = {};
}

void DataConsumerCommandDispatcher::ProcessDataChanged(DataSource& /*dataSource*/,
                                                       const std::string& /*resolvedKeyPath*/,
                                                       const std::string& localKeyPath, const Value& value,
                                                       DataChangeType /*dataChangeType*/) {
    if (localKeyPath == data_reference_key_path) {
        // The change kind is not looked at, so any notification for this path also replaces an
        // object set by hand.
        data_object_ = value;
    }
}

}  // namespace binding
