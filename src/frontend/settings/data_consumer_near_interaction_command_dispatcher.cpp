/*
 * Sends the near-interaction choice as a command through the controller of the first attached
 * source.
 */
#include "frontend/settings/data_consumer_near_interaction_command_dispatcher.h"

#include "frontend/settings/settings_consumer_attach.h"
#include "platform/text/words.h"

namespace tevrin {

void DataConsumerNearInteractionCommandDispatcher::AttachDataConsumer() {
    if (text::is_blank(data_reference_key_path)) {
        return;
    }
    // With source type "settings" and path "x", the listener path is "settings.x".
    AddKeyPathListener(first_data_source_type() + "." + data_reference_key_path);
    if (binding::DataSource* first = FirstAttachedSource(DataSources())) {
        SetDataController(first->GetDataController());
    }
}

void DataConsumerNearInteractionCommandDispatcher::UpdatenearInteractionModeSetting(bool enabled) {
    // Set before sending, since SendCommand gets the name alone.
    SetDataObject(enabled);
    SendCommand("NearInteractionModeEnabled");
}

}  // namespace tevrin
