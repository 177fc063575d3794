/*
 * Turns what happens at one tab button into commands. Attaching registers a listener for the
 * button's key path and a handler for its clicks. A data change at that key path stores the page's
 * index and value in _dataObject and sends the name of the change kind as the command; a click
 * sends "Activate" unless no data object was found.
 */
#include "frontend/pages/data_consumer_tab_command_dispatcher.h"

#include "platform/binding/value.h"
#include "platform/text/words.h"
#include "platform/ui/event_system.h"

namespace tevrin {

void DataConsumerTabCommandDispatcher::AttachDataConsumer() {
    if (!text::is_blank(dataReferenceKeyPath)) {
        AddKeyPathListener(dataReferenceKeyPath);
    }
    if (ui::PressableButton* button = _button.get()) {
        _buttonClicked = button->clicked.connect([this] { OnButtonClickedListener(); });
    }
}

void DataConsumerTabCommandDispatcher::OnButtonClickedListener() {
    if (!_noDataObjectFound) {
        SendCommand(kActivateCommand);
    }
    // The button must not stay selected.
    if (ui::EventSystem* events = ui::EventSystem::current()) {
        events->set_selected_game_object(nullptr);
    }
}

int DataConsumerTabCommandDispatcher::GetIndexFromPath(const std::string& resolvedKeyPath) const {
    int index = -1;
    for (const std::string& type : DataSourceTypes()) {
        const std::size_t at = resolvedKeyPath.find(type);
        if (at == std::string::npos) {
            continue;
        }
        // Both brackets are searched from the type name on, so brackets before it do not count.
        // With the type name "pages", "pages[2].icon" gives open 5 and close 7, the text "2" and
        // the index 2. A missing or reversed pair leaves the index as it was.
        const std::size_t open = resolvedKeyPath.find('[', at);
        const std::size_t close = resolvedKeyPath.find(']', at);
        if (open == std::string::npos || close == std::string::npos || close <= open) {
            continue;
        }
        const binding::Value between(std::string_view(resolvedKeyPath).substr(open + 1, close - open - 1));
        try {
            index = between.to_int32();
        } catch (const binding::ValueConversionError&) {
            index = 0;  // not a number
        }
    }
    return index;
}

void DataConsumerTabCommandDispatcher::ProcessDataChanged(binding::DataSource& /*dataSource*/,
                                                          const std::string& resolvedKeyPath,
                                                          const std::string& localKeyPath,
                                                          const binding::Value& value,
                                                          binding::DataChangeType dataChangeType) {
    if (localKeyPath != dataReferenceKeyPath) {
        return;
    }
    // The pair has the shape that DataControllerTabs::CastFrom unpacks, and is stored before the
    // command goes out.
    _dataObject = binding::Value::make<binding::KeyValuePair>(
        binding::KeyValuePair{GetIndexFromPath(resolvedKeyPath), value});
    binding::ValueMap optionalParameters;
    // One entry is enough: DataControllerTabs reads the first one as key path and tab object.
    optionalParameters.insert_or_assign(resolvedKeyPath, binding::Value::scene_object(&game_object()));
    SendCommand(std::string(binding::to_string(dataChangeType)), &optionalParameters);
}

}  // namespace tevrin
