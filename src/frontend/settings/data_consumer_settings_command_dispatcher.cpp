/*
 * Turns the edits and choices made on the settings page into commands, each a key path with its
 * new value. Attaching takes the controller from the first source and connects the text fields'
 * end-edit events, whose listeners parse the text before anything is sent. The settings object
 * that comes back through the listener is kept, because a refused codec change needs it to put the
 * toggles right.
 */
#include "frontend/settings/data_consumer_settings_command_dispatcher.h"

#include <chrono>

#include "frontend/managers/ip_address_text.h"
#include "frontend/settings/bandwidth_settings.h"
#include "frontend/settings/client_enum_descriptions.h"
#include "frontend/settings/data_source_settings.h"
#include "frontend/settings/settings_consumer_attach.h"
#include "platform/engine/log.h"
#include "platform/text/words.h"

namespace tevrin {

namespace {
constexpr auto kCodecDebounce = std::chrono::milliseconds(1000);
}  // namespace

void DataConsumerSettingsCommandDispatcher::AttachDataConsumer() {
    // Without a reference key path nothing is set up: no controller is taken and no edit event is
    // connected.
    if (text::is_blank(data_reference_key_path)) {
        return;
    }
    AddKeyPathListener(data_reference_key_path);
    if (binding::DataSource* first = FirstAttachedSource(DataSources())) {
        SetDataController(first->GetDataController());
    }
    if (ui::TextInputField* field = _defaultPortInputField.get()) {
        // The lambda captures this, so the connection must not outlive the component.
        _portEndEdit = field->end_edit_event.connect(
            [this](const std::string& text) { DefaultPortEndEditListener(text); });
    }
    if (ui::TextInputField* field = _timeoutInputField.get()) {
        _timeoutEndEdit =
            field->end_edit_event.connect([this](const std::string& text) { TimeoutEndEditListener(text); });
    }
    if (ui::TextInputField* field = _customBandwidthInputField.get()) {
        _customBandwidthEndEdit =
            field->end_edit_event.connect([this](const std::string& text) { UpdateCustomBandwidth(text); });
    }
    // Each attach puts the toggle to off, whatever state it was left in.
    if (ui::PressableButton* toggle = _advancedSettingsToggle.get()) {
        toggle->force_set_toggled(false);
    }
}

void DataConsumerSettingsCommandDispatcher::DetachDataConsumer() {
    for (const auto* field : {&_defaultPortInputField, &_timeoutInputField, &_customBandwidthInputField}) {
        if (ui::TextInputField* edited = field->get(); edited != nullptr && edited->is_focused()) {
            edited->deactivate_input_field();
        }
    }
    binding::DataConsumerCommandDispatcher::DetachDataConsumer();
}

void DataConsumerSettingsCommandDispatcher::ProcessDataChanged(binding::DataSource& /*dataSource*/,
                                                               const std::string& resolvedKeyPath,
                                                               const std::string& localKeyPath,
                                                               const binding::Value& value,
                                                               binding::DataChangeType dataChangeType) {
    // A settings object replaces the kept one and an empty value clears it; other values are just
    // logged. While none is kept, a refused codec change leaves the toggles as they are.
    if (auto settings = value.as_object<SettingsHolder>()) {
        _latestSettings = std::move(settings);
    } else if (value.is_empty()) {
        _latestSettings.reset();
    } else {
        engine::Log::info(std::string(kLogTag) + resolvedKeyPath + "/" + localKeyPath + " => " +
                          std::string(binding::to_string(dataChangeType)) + " - " + value.to_text());
    }
}

void DataConsumerSettingsCommandDispatcher::Send(const std::string& command, binding::Value value) {
    // The order matters: SendCommand takes the name alone, so the value must already be in place
    // as the data object.
    SetDataObject(std::move(value));
    SendCommand(command);
}

// A port or time-out no session can use is refused as a text that is no number is: nothing is sent.
void DataConsumerSettingsCommandDispatcher::DefaultPortEndEditListener(const std::string& port) {
    if (auto parsed = ParsePort(port)) {
        Send("DefaultPort", *parsed);
    }
}

void DataConsumerSettingsCommandDispatcher::TimeoutEndEditListener(const std::string& timeout) {
    // Parsing comes first because the range check reads the parsed number.
    if (auto parsed = binding::parse_uint32(timeout); parsed && IsUsableConnectionTimeout(*parsed)) {
        Send("ConnectionTimeout", *parsed);
    }
}

void DataConsumerSettingsCommandDispatcher::UpdateBandwidthSetting(int preset) {
    // The preset travels as a plain number here, while UpdateCustomBandwidth sends the enum value.
    Send("ServerBandwidth", static_cast<std::int32_t>(preset));
}

void DataConsumerSettingsCommandDispatcher::UpdateCodecSetting(int codecSettingsIndex) {
    const LocalDateTime now = DateTimeExtensions::Now();
    // A refused change does not move the time stamp, so repeated tries do not lengthen the wait.
    // After a change accepted at 0 ms, tries at 400 and 900 ms are refused and one at 1000 ms
    // passes.
    if (now - _lastCodecUpdateTime < kCodecDebounce) {
        // Nothing is sent, so the toggles must not keep showing a codec that is not used.
        if (_latestSettings && _codecToggles) {
            // The enum's number serves as the entry index, so the toggles must stand in the order
            // of CodecSettings.
            _codecToggles->force_select(static_cast<int>(_latestSettings->CodecPreference));
        }
        return;
    }
    _lastCodecUpdateTime = now;
    Send("CodecPreference", static_cast<CodecSettings>(codecSettingsIndex));
}

void DataConsumerSettingsCommandDispatcher::UpdatePassthroughSetting(bool enabled) {
    Send("EnablePassthrough", enabled);
}

void DataConsumerSettingsCommandDispatcher::UpdateColorspaceSetting(int colorspaceIndex) {
    Send("ColorSpaceOfClient", static_cast<std::int32_t>(colorspaceIndex));
}

void DataConsumerSettingsCommandDispatcher::UpdateWindowModeSetting(int windowMode) {
    Send("WindowMode", static_cast<std::int32_t>(windowMode));
}

void DataConsumerSettingsCommandDispatcher::UpdateDepthDataSetting(bool receive) {
    Send("ReceiveDepthData", receive);
}

void DataConsumerSettingsCommandDispatcher::UpdateLoggingSetting(bool enable) {
    Send("EnableLogging", enable);
}

void DataConsumerSettingsCommandDispatcher::UpdateCustomBandwidth(const std::string& args0) {
    const auto kbps = binding::parse_uint32(args0);
    // Checked before either command goes out, so a text such as "abc" changes neither the preset
    // nor the rate.
    if (!kbps) {
        return;
    }
    // The store keeps the preset without saving and saves both with the rate.
    Send("settings.ServerBandwidth", BandwidthSettings::Advanced);
    // The rate goes last because it is the command that saves: "50000" sends Advanced first, then
    // 50000.
    Send(DataSourceSettings::kBandwidthKbpsKeyPath, *kbps);
}

void DataConsumerSettingsCommandDispatcher::UpdateControllerType(SimulatedControllerType type) {
    Send("ControllerType", type);
}

}  // namespace tevrin
