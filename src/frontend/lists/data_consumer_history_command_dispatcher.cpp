/*
 * Links a list item's buttons to the history controller. Attaching checks that the item's source
 * leads to that controller and gives it the item's scroll view. Data changes then record the
 * entry's ID and object, and button presses become commands named after their ActionType. Commands
 * about a particular entry also carry its ID and the item's object, so they depend on the ID
 * having arrived first; until then it is 0.
 */
#include "frontend/lists/data_consumer_history_command_dispatcher.h"

#include "frontend/dialogs/dialog_handler.h"
#include "frontend/history/data_controller_history.h"
#include "platform/engine/log.h"
#include "platform/text/words.h"

namespace tevrin {

namespace {

// The hint under which the dispatcher looks for its source; no source is named so, so the first listed
// type is taken.
constexpr const char* kDataTypeHint = "data";

}  // namespace

void DataConsumerHistoryCommandDispatcher::AttachDataConsumer() {
    // A blank path registers no listener here.
    if (!text::is_blank(dataReferenceKeyPath)) {
        AddKeyPathListener(dataReferenceKeyPath);
    }
    try {
        binding::DataSource* source = GetBestDataSource(std::string(kDataTypeHint));
        if (source == nullptr) {
            throw HistoryControllerMissing("The item has no data source.");
        }
        binding::DataController* controller = source->GetDataController();
        if (controller == nullptr) {
            throw HistoryControllerMissing("The data source '" + source->GetDataSourceType() +
                                           "' has no data controller.");
        }
        // The cast proves the controller's type before its scroll view field is written; each
        // failed step above has its own message.
        auto* history = dynamic_cast<DataControllerHistory*>(controller);
        if (history == nullptr) {
            throw HistoryControllerMissing("The data controller of '" + source->GetDataSourceType() +
                                           "' is not the history controller.");
        }
        history->BookmarksScrollRect = _scrollRect;
    } catch (const std::exception& error) {
        engine::Log::error(std::string(kLogTag) + error.what());
        // Logged here for the tag, then rethrown so the caller learns that attaching failed.
        throw;
    }
}

void DataConsumerHistoryCommandDispatcher::ProcessDataChanged(binding::DataSource& dataSource,
                                                              const std::string& resolvedKeyPath,
                                                              const std::string& localKeyPath,
                                                              const binding::Value& value,
                                                              binding::DataChangeType /*dataChangeType*/) {
    // A resolved path equal to the source's type names the source itself, not an entry's ID, so it
    // is passed over.
    if (localKeyPath != dataReferenceKeyPath || resolvedKeyPath == dataSource.GetDataSourceType()) {
        return;
    }
    const std::uint64_t* id = value.if_uint64();
    // A value of another type leaves the last known ID and data object untouched.
    if (id == nullptr) {
        engine::Log::info(std::string(kLogTag) + "The value at " + resolvedKeyPath + " ('" + value.to_text() +
                          "') is not an entry ID.");
        return;
    }
    _id = *id;
    // Entries are keyed by their ID as decimal text, so ID 42 is fetched under "42". The ID and
    // the object are replaced together, keeping them on the same entry.
    _dataObject = dataSource.GetValue(std::to_string(_id));
}

void DataConsumerHistoryCommandDispatcher::ButtonClicked(int actionTypeAsInt) {
    const auto action = static_cast<ActionType>(actionTypeAsInt);
    // The first group needs no entry and goes out by name alone; the others add the entry
    // parameter. A number outside the listed actions matches no case and falls through to the end.
    switch (action) {
        case ActionType::AddNewServer:
        case ActionType::UpdateBookmarkedElement:
        case ActionType::ConnectToServer:
        case ActionType::AddNewBookmark:
            SendCommand(std::string(binding::enum_name(action)));
            return;
        case ActionType::UpdateBookmarkedStatus:
            // The bookmark flag belongs to an existing entry, so the press does nothing until one
            // has been fetched.
            if (!_dataObject.is_empty()) {
                SendCommandWithOptionalParams(action);
            }
            return;
        case ActionType::DeleteServer:
        case ActionType::EditBookmark:
        case ActionType::ApplyChanges:
        case ActionType::RevertChanges:
            SendCommandWithOptionalParams(action);
            return;
    }
    SendCommand(std::to_string(actionTypeAsInt));  // names no command: the controller ignores it
}

void DataConsumerHistoryCommandDispatcher::SendCommandWithOptionalParams(ActionType actionType) {
    binding::ValueMap parameters;
    // The ID text is the key and the item's object the value, so one parameter tells the receiver
    // both which entry is meant and which item sent it.
    parameters.insert_or_assign(std::to_string(_id), binding::Value::scene_object(&game_object()));
    SendCommand(std::string(binding::enum_name(actionType)), &parameters);
}

void DataConsumerHistoryCommandDispatcher::ShowConfirmationDialog(const std::string& header,
                                                                  const std::string& message) {
    DialogHandler* handler = DialogHandler::Instance();
    ui::Dialog* dialog = handler != nullptr ? handler->Get() : nullptr;
    if (dialog == nullptr) {
        return;
    }
    // The item may be destroyed while the dialog is open; the reference then yields null and "Yes"
    // does nothing.
    const engine::Ref<DataConsumerHistoryCommandDispatcher> self(this);
    dialog->set_header(header);
    dialog->set_body(message);
    dialog->set_negative("No",
                         [](const ui::DialogButtonEventArgs&) { engine::Log::info("Reverted changes"); });
    dialog->set_positive("Yes", [self](const ui::DialogButtonEventArgs&) {
        if (DataConsumerHistoryCommandDispatcher* dispatcher = self.get()) {
            // Sends directly, without the data object check in ButtonClicked. The ID is read at
            // the press, so it is the entry the item shows then, not the one shown when the dialog
            // opened.
            dispatcher->SendCommandWithOptionalParams(ActionType::UpdateBookmarkedStatus);
        }
    });
    dialog->show();
}

}  // namespace tevrin
