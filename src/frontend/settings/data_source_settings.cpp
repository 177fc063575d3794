#include "frontend/settings/data_source_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "platform/binding/key_path.h"
#include "platform/binding/key_path_object_store.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"

namespace tevrin {

namespace {

constexpr const char* kLogTag = "[DataSourceSettings]: ";

// The field a key path names: the whole path when it has one segment ("DefaultPort"), else its second
// segment ("settings.DefaultPort", "other.LastConnectedIP.tail"; "settings." names the empty field).
std::string field_name_of(const binding::KeyPath& path) {
    return std::string(path.segment(path.segment_count() > 1 ? 1 : 0).text);
}

template <class Map, class Key>
const auto& lookup(const Map& map, Key key, std::string_view what) {
    if (const auto* found = map.get(key)) {
        return *found;
    }
    throw PresetLookupError(fmt::format("There is no {} for the preset {}.", what,
                                        static_cast<std::underlying_type_t<Key>>(key)));
}

std::string lower_ascii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

// ---- Tables

const DataSourceSettings::BandwidthLookup& DataSourceSettings::_lowNeedBandwithPresetsValueLookup() {
    static const BandwidthLookup table{{BandwidthSettings::Low, 20000},
                                       {BandwidthSettings::Medium, 36000},
                                       {BandwidthSettings::High, 50000}};
    return table;
}

const DataSourceSettings::BandwidthLookup& DataSourceSettings::_highNeedBandwithPresetsValueLookup() {
    static const BandwidthLookup table{{BandwidthSettings::Low, 35000},
                                       {BandwidthSettings::Medium, 50000},
                                       {BandwidthSettings::High, 75000}};
    return table;
}

const DataSourceSettings::ResolutionLookup& DataSourceSettings::_questResolutionLookup() {
    static const ResolutionLookup table{{ResolutionSettings::Low, "1440x1536"},
                                        {ResolutionSettings::Medium, "2016x2112"},
                                        {ResolutionSettings::High, "2688x2784"}};
    return table;
}

const binding::OrderedMap<std::string, DataSourceSettings::ResolutionLookup>&
DataSourceSettings::_deviceSpecificResolutions() {
    // Insertion order decides: "quest3" comes before "quest3s" and so wins for a Quest 3S.
    static const binding::OrderedMap<std::string, ResolutionLookup> table{
        {"quest2", _questResolutionLookup()},
        {"questpro", _questResolutionLookup()},
        {"quest3", _questResolutionLookup()},
        {"quest3s", _questResolutionLookup()},
    };
    return table;
}

// ---- Framework hooks

std::shared_ptr<binding::DataSource> DataSourceSettings::AllocateDataSource() {
    return std::make_shared<binding::KeyPathObjectStore>();
}

void DataSourceSettings::InitializeDataSource() {
    DataChangeSetBegin();
    SetDataController(_controller.get());
    _currentSettings = LoadSettings();
    PublishSettings();
    NotifyAllChanged(binding::DataChangeType::DatumAdded);
    DataChangeSetEnd();
}

std::shared_ptr<SettingsHolder> DataSourceSettings::LoadSettings() const {
    auto fresh = [] {
        return std::make_shared<SettingsHolder>(9999, 15, false, false, BandwidthSettings::Medium, false,
                                                ColorSpaceSetting::Gamma, ResolutionSettings::Medium, false,
                                                36000, CodecSettings::Auto, "");
    };
    auto& preferences = engine::Application::preferences();
    const std::string stored = preferences.get_string(kPreferenceEntry);
    if (stored.empty()) {
        return fresh();
    }
    // A stored record that cannot be read counts as absent; the defaults written back at start-up would
    // lose it, so its text is kept aside first. Members it lacks keep their defaults.
    auto loaded = fresh();
    try {
        SettingsHolder::Fields().from_json_text(*loaded, stored, kRecordLimits);
    } catch (const binding::FieldFormatError& error) {
        preferences.keep_damaged_entry(kPreferenceEntry, error.what());
        return fresh();
    }
    return loaded;
}

void DataSourceSettings::PublishSettings() {
    for (const auto& field : SettingsHolder::Fields().fields()) {
        try {
            SetValue(ResolveKeyPath(GetDataSourceType(), field.name), field.get(*_currentSettings), false);
        } catch (const std::exception&) {
            // Logged by SetValue; the other fields are still published.
        }
    }
    UpdatePresetValueTexts(false);
    UpdateResolutionValueTexts(false);
}

// ---- Values

binding::Value DataSourceSettings::GetValue(const std::string& resolvedKeyPath) {
    GetInnerDataSource();
    if (resolvedKeyPath == GetDataSourceType()) {
        return binding::Value(_currentSettings);
    }
    return DataSourceGOBase::GetValue(resolvedKeyPath);
}

void DataSourceSettings::SetValue(const std::string& resolvedKeyPath, const binding::Value& newValue,
                                  bool isAtomicChange) {
    try {
        ApplyValue(resolvedKeyPath, newValue, isAtomicChange);
    } catch (const std::exception& e) {
        engine::Log::error(std::string(kLogTag) + e.what());
        throw;
    }
}

void DataSourceSettings::ApplyValue(const std::string& resolvedKeyPath, const binding::Value& newValue,
                                    bool isAtomicChange) {
    const binding::KeyPath path(resolvedKeyPath);
    const std::string name = field_name_of(path);
    if (IsDisplayKey(name)) {
        DataSourceGOBase::SetValue(name, newValue, isAtomicChange);
        return;
    }
    GetInnerDataSource();  // the record exists from here on
    // Only a value of the field's own type that the field may hold is taken (integers of another width
    // when in range), and it is checked before anything is written: an unknown field, a value of another
    // type or a record that would not load again changes nothing.
    SettingsHolder changed = *_currentSettings;
    SettingsHolder::Fields().set_exact(changed, name, newValue);
    if (SettingsHolder::Fields().to_json_text(changed).size() > kRecordLimits.max_bytes) {
        throw RecordSizeError(fmt::format("The settings record would be larger than {} bytes with this {}.",
                                          kRecordLimits.max_bytes, name));
    }
    *_currentSettings = std::move(changed);
    const bool dotted = path.segment_count() > 1;
    DataSourceGOBase::SetValue(dotted ? resolvedKeyPath : ResolveKeyPath(GetDataSourceType(), name), newValue,
                               isAtomicChange);

    if (name == "ServerBandwidth") {
        if (_currentSettings->ServerBandwidth == BandwidthSettings::Advanced) {
            return;  // saved with the custom rate that follows
        }
        ApplyPresetRate();
    } else if (name == "CodecPreference") {
        // The chosen preset's rate is the new codec's, as the next start would make it; a typed rate
        // stays.
        if (_currentSettings->ServerBandwidth != BandwidthSettings::Advanced) {
            ApplyPresetRate();
        }
        UpdatePresetValueTexts(true);
    } else if (name == "Resolution") {
        UpdateResolutionValueTexts(true);
    }
    TrySaveSettings();
}

bool DataSourceSettings::IsDisplayKey(std::string_view name) const {
    return name == _highPresetValuePath || name == _mediumPresetValuePath || name == _lowPresetValuePath ||
           name == _lowResolutionValuePath || name == _mediumResolutionValuePath ||
           name == _highResolutionValuePath;
}

void DataSourceSettings::ApplyPresetRate() {
    const std::uint32_t rate =
        lookup(PresetTableForCodec(), _currentSettings->ServerBandwidth, "bandwidth rate");
    _currentSettings->ServerBandwidthKbps = rate;
    DataSourceGOBase::SetValue(kBandwidthKbpsKeyPath, binding::Value(rate), true);
}

const DataSourceSettings::BandwidthLookup& DataSourceSettings::PresetTableForCodec() const {
    return _currentSettings->CodecPreference == CodecSettings::H264 ? _highNeedBandwithPresetsValueLookup()
                                                                    : _lowNeedBandwithPresetsValueLookup();
}

// ---- Display values

void DataSourceSettings::UpdatePresetValueTexts(bool isAtomicChange) {
    const auto& table = PresetTableForCodec();
    PublishDisplayValues(
        {{{_highPresetValuePath, lookup(table, BandwidthSettings::High, "bandwidth rate")},
          {_mediumPresetValuePath, lookup(table, BandwidthSettings::Medium, "bandwidth rate")},
          {_lowPresetValuePath, lookup(table, BandwidthSettings::Low, "bandwidth rate")}}},
        isAtomicChange);
}

void DataSourceSettings::UpdateResolutionValueTexts(bool isAtomicChange) {
    PublishDisplayValues({{{_lowResolutionValuePath, GetResolutionForDevice(ResolutionSettings::Low)},
                           {_mediumResolutionValuePath, GetResolutionForDevice(ResolutionSettings::Medium)},
                           {_highResolutionValuePath, GetResolutionForDevice(ResolutionSettings::High)}}},
                         isAtomicChange);
}

void DataSourceSettings::PublishDisplayValues(
    const std::array<std::pair<std::string, binding::Value>, 3>& values, bool isAtomicChange) {
    if (isAtomicChange) {
        DataChangeSetBegin();
    }
    for (const auto& [key, value] : values) {
        SetValue(key, value, false);
    }
    if (isAtomicChange) {
        DataChangeSetEnd();
        for (const auto& [key, value] : values) {
            NotifyDataChanged(key, value, binding::DataChangeType::DatumModified, true);
        }
    }
}

// ---- Resolutions

bool DataSourceSettings::CanHoldDeviceName(std::string_view deviceName) {
    // Every other member at its widest takes about 310 bytes with its name, the last address (a host name
    // of at most 253 characters, a colon and a port) 259 more: the rest is kept for them.
    constexpr std::size_t kRoomForOtherMembers = 1024;
    const auto text = SettingsHolder::Fields().compact_text(nlohmann::ordered_json(std::string(deviceName)));
    return text.size() + kRoomForOtherMembers <= kRecordLimits.max_bytes;
}

std::optional<std::string> DataSourceSettings::DeviceResolutionKey(std::string_view deviceName) {
    const std::string lowered = lower_ascii(deviceName);
    for (const auto& [key, row] : _deviceSpecificResolutions()) {
        if (lowered.find(key) != std::string::npos) {
            return key;
        }
    }
    return std::nullopt;
}

std::string DataSourceSettings::GetResolutionForDevice(ResolutionSettings resolutionSetting) const {
    const ResolutionLookup* row = &_questResolutionLookup();
    if (_currentSettings && !_currentSettings->DeviceName.empty()) {
        if (const auto key = DeviceResolutionKey(_currentSettings->DeviceName)) {
            row = _deviceSpecificResolutions().get(*key);
        }
    }
    return lookup(*row, resolutionSetting, "resolution");
}

std::string DataSourceSettings::GetCurrentResolution() const {
    return GetResolutionForDevice(_currentSettings ? _currentSettings->Resolution
                                                   : ResolutionSettings::Medium);
}

// ---- Persistence

std::string DataSourceSettings::GetSettingsSerialized() const {
    if (!_currentSettings) {
        return {};
    }
    return SettingsHolder::Fields().to_json_text(*_currentSettings);
}

void DataSourceSettings::SaveSettings() {
    engine::Log::info(std::string(kLogTag) + "Saving Settings!");
    const std::string json = GetSettingsSerialized();
    auto& preferences = engine::Application::preferences();
    preferences.set_string(kPreferenceEntry, json);
    preferences.save();
    engine::Log::info(std::string(kLogTag) + "Saved!\n" + json);
}

void DataSourceSettings::TrySaveSettings() {
    if (!_currentSettings) {
        return;
    }
    try {
        SaveSettings();
        _saveFailing = false;
    } catch (const std::exception& e) {
        if (!_saveFailing) {
            engine::Log::error(std::string(kLogTag) + e.what());
        }
        _saveFailing = true;
    }
}

void DataSourceSettings::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        TrySaveSettings();
    }
}

void DataSourceSettings::OnApplicationQuit() {
    TrySaveSettings();
}

}  // namespace tevrin
