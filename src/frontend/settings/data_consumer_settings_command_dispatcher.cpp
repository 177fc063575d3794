#include "frontend/settings/data_consumer_settings_command_dispatcher.h"

#include <charconv>
#include <chrono>

#include "frontend/settings/bandwidth_settings.h"
#include "frontend/settings/client_enum_descriptions.h"
#include "frontend/settings/data_source_settings.h"
#include "frontend/settings/settings_consumer_attach.h"
#include "platform/engine/log.h"

namespace tevrin {

namespace {
constexpr auto kCodecDebounce = std::chrono::milliseconds(1000);

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}
}  // namespace

std::optional<std::uint32_t> ParseUnsignedDecimal(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

void DataConsumerSettingsCommandDispatcher::AttachDataConsumer() {
    if (binding::is_blank(data_reference_key_path)) {
        return;
    }
    AddKeyPathListener(data_reference_key_path);
    if (binding::DataSource* first = FirstAttachedSource(DataSources())) {
        SetDataController(first->GetDataController());
    }
    if (ui::TextInputField* field = _defaultPortInputField.get()) {
        _portEndEdit = field->end_edit_event.connect(
            [this](const std::string& text) { DefaultPortEndEditListener(text); });
    }
    if (ui::TextInputField* field = _timeoutInputField.get()) {
        _timeoutEndEdit =
            field->end_edit_event.connect([this](const std::string& text) { TimeoutEndEditListener(text); });
    }
    if (ui::PressableButton* toggle = _advancedSettingsToggle.get()) {
        toggle->force_set_toggled(false);
    }
}

void DataConsumerSettingsCommandDispatcher::ProcessDataChanged(binding::DataSource& /*dataSource*/,
                                                               const std::string& resolvedKeyPath,
                                                               const std::string& localKeyPath,
                                                               const binding::Value& value,
                                                               binding::DataChangeType dataChangeType) {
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
    SetDataObject(std::move(value));
    SendCommand(command);
}

void DataConsumerSettingsCommandDispatcher::DefaultPortEndEditListener(const std::string& port) {
    if (auto parsed = ParseUnsignedDecimal(port)) {
        Send("DefaultPort", *parsed);
    }
}

void DataConsumerSettingsCommandDispatcher::TimeoutEndEditListener(const std::string& timeout) {
    if (auto parsed = ParseUnsignedDecimal(timeout)) {
        Send("ConnectionTimeout", *parsed);
    }
}

void DataConsumerSettingsCommandDispatcher::UpdateBandwidthSetting(int preset) {
    Send("ServerBandwidth", static_cast<std::int32_t>(preset));
}

void DataConsumerSettingsCommandDispatcher::UpdateCodecSetting(int codecSettingsIndex) {
    const LocalDateTime now = DateTimeExtensions::Now();
    if (now - _lastCodecUpdateTime < kCodecDebounce) {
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
    const auto kbps = ParseUnsignedDecimal(args0);
    if (!kbps) {
        return;
    }
    // The store keeps the preset without saving and saves both with the rate.
    Send("settings.ServerBandwidth", BandwidthSettings::Advanced);
    Send(DataSourceSettings::kBandwidthKbpsKeyPath, *kbps);
}

void DataConsumerSettingsCommandDispatcher::UpdateControllerType(SimulatedControllerType type) {
    Send("ControllerType", type);
}

}  // namespace tevrin
