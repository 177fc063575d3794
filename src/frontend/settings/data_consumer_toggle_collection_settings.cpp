/*
 * Shows a stored setting as the selected entry of a toggle group and answers questions about the
 * device in use. A pushed value is turned into an index, by name for an enum and by number
 * otherwise, and SelectIndex applies it. The device checks read the name from the settings of the
 * attached source, so they are meaningful after AttachDataConsumer has stored that source.
 */
#include "frontend/settings/data_consumer_toggle_collection_settings.h"

#include <algorithm>
#include <cctype>

#include "frontend/settings/settings_consumer_attach.h"

namespace tevrin {

namespace {
char Lower(char c) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold;
    // the cast rules them out.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test must come first, since std::equal is given no end for b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

void DataConsumerToggleCollectionSettings::AttachDataConsumer() {
    if (DataSourceTypes().empty()) {
        return;
    }
    _dataSource = AttachToSettingsSource(*this);
    // GetDeviceName reads _dataSource, so the source is stored first. The hook runs only when the
    // settings already name a device.
    if (_dataSource && !GetDeviceName().empty()) {
        OnAttachDataConsumer();
    }
}

void DataConsumerToggleCollectionSettings::AddVariableKeyPathsForComponent(engine::Component& /*component*/) {
    AddKeyPathListener(_keypath);
}

void DataConsumerToggleCollectionSettings::ProcessDataChanged(binding::DataSource& /*dataSource*/,
                                                              const std::string& /*resolvedKeyPath*/,
                                                              const std::string& /*localKeyPath*/,
                                                              const binding::Value& value,
                                                              binding::DataChangeType /*dataChangeType*/) {
    // Only the value pushed at the first attach is shown; the group keeps the user's choices after it.
    if (_isInitialized) {
        return;
    }
    // Set whether or not the value matches an entry. DataConsumerBandwidthSetting overrides this
    // method and so is not bound by the flag.
    _isInitialized = true;
    SelectIndex(GetIndexFromValue(value));
}

void DataConsumerToggleCollectionSettings::SelectIndex(int index) {
    ui::ToggleGroup* group = _settingsToggles.get();
    // A negative index means that no entry was found; an entry already current is not selected
    // again.
    if (index < 0 || group == nullptr || index == group->current_index()) {
        return;
    }
    group->force_select(index);
}

int DataConsumerToggleCollectionSettings::GetIndexFromValue(const binding::Value& value) {
    // Looking an enum up by name lets the group list its entries in another order than the enum. A
    // plain number is the index itself: 1 selects the second entry.
    if (value.is_enum()) {
        return GetIndexFromEnumName(value);
    }
    return value.to_int32();
}

int DataConsumerToggleCollectionSettings::GetIndexFromEnumName(const binding::Value& value) const {
    const binding::EnumValue* enumValue = value.if_enum();
    const ui::ToggleGroup* group = _settingsToggles.get();
    if (enumValue == nullptr || enumValue->name.empty() || group == nullptr) {
        return -1;
    }
    for (int i = 0; i < group->entry_count(); ++i) {
        // Whole names are compared, ignoring case: "AV1" matches an object named "av1" but not
        // "AV1_10Bit". Empty slots are skipped and the first match wins.
        if (const ui::PressableButton* toggle = group->entry(i);
            toggle != nullptr && EqualsIgnoreCase(toggle->game_object().name(), enumValue->name)) {
            return i;
        }
    }
    return -1;
}

std::string DataConsumerToggleCollectionSettings::GetDeviceName() const {
    // The name is empty while there is no settings source or the source has no settings yet.
    if (ISettingsDataSource* source = AsSettingsSource(_dataSource.get())) {
        if (auto settings = source->CurrentSettings()) {
            return settings->DeviceName;
        }
    }
    return {};
}

bool DataConsumerToggleCollectionSettings::DeviceNameHas(std::string_view keyword,
                                                         StringComparison comparison) const {
    return engine::contains(GetDeviceName(), keyword, comparison);
}

bool DataConsumerToggleCollectionSettings::ContainsDeviceName(std::string_view keyword) const {
    return DeviceNameHas(keyword, StringComparison::OrdinalIgnoreCase);
}

void DataConsumerToggleCollectionSettings::DisableTogglesWithNames(
    const std::vector<std::string>& filteredNames, StringComparison comparisonType) {
    ui::ToggleGroup* group = _settingsToggles.get();
    if (group == nullptr) {
        return;
    }
    for (int i = 0; i < group->entry_count(); ++i) {
        ui::PressableButton* toggle = group->entry(i);
        if (toggle == nullptr) {
            continue;
        }
        const std::string& name = toggle->game_object().name();
        // One matching part is enough: "10Bit" hides both "AV1_10Bit" and "H265_10Bit". Entries
        // are only hidden here, never shown again.
        if (std::ranges::any_of(filteredNames, [&](const std::string& part) {
                return engine::contains(name, part, comparisonType);
            })) {
            toggle->game_object().set_active(false);
        }
    }
}

bool DataConsumerToggleCollectionSettings::IsDeviceHtc() const {
    return ContainsDeviceName("Vive");
}
bool DataConsumerToggleCollectionSettings::IsDevicePICO() const {
    return ContainsDeviceName("PICO");
}
// Tests this one word alone and does not ask IsDeviceHtc.
bool DataConsumerToggleCollectionSettings::IsDeviceHtcViveFocus() const {
    return ContainsDeviceName("Focus");
}
bool DataConsumerToggleCollectionSettings::IsDeviceVRX() const {
    return ContainsDeviceName("vrx");
}
// "Quest 3S" also contains "quest" and "3", so the last test is what keeps it out.
bool DataConsumerToggleCollectionSettings::IsDeviceQuest3() const {
    return ContainsDeviceName("quest") && DeviceNameHas("3", StringComparison::Ordinal) &&
           !ContainsDeviceName("3s");
}
// Differs from IsDeviceQuest3 in the "3s" test alone, so the two are never both true for one name.
bool DataConsumerToggleCollectionSettings::IsDeviceQuest3S() const {
    return ContainsDeviceName("quest") && DeviceNameHas("3", StringComparison::Ordinal) &&
           ContainsDeviceName("3s");
}
// The digit may stand anywhere in the name, not just after "quest".
bool DataConsumerToggleCollectionSettings::IsDeviceQuest2() const {
    return ContainsDeviceName("quest") && DeviceNameHas("2", StringComparison::Ordinal);
}
bool DataConsumerToggleCollectionSettings::IsDeviceQuestPro() const {
    return ContainsDeviceName("quest") && ContainsDeviceName("pro");
}

}  // namespace tevrin
