// The settings store: holds the settings record, publishes its fields under "settings.<Field>" and the
// six display values under bare keys, applies changes by key path and keeps the record in the
// preference entry "Settings".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "frontend/settings/i_settings_data_source.h"
#include "frontend/settings/settings_holder.h"
#include "platform/binding/data_source_go_base.h"
#include "platform/binding/ordered_map.h"
#include "platform/engine/json_text.h"
#include "platform/engine/trackable.h"

namespace tevrin {

// A preset without an entry in a lookup table.
class PresetLookupError : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

// A change after which the record would be larger than its stored form may be.
class RecordSizeError : public std::length_error {
  public:
    using std::length_error::length_error;
};

class DataSourceSettings : public binding::DataSourceGOBase, public ISettingsDataSource {
  public:
    // The type name the scene gives the store; the fixed key path below depends on it.
    static constexpr const char* kDataSourceType = "settings";
    static constexpr const char* kPreferenceEntry = "Settings";
    // Bounds of a stored record: thirteen members, two of them texts, with room for members it does not
    // know; anything larger or deeper is damaged.
    static constexpr engine::JsonLimits kRecordLimits{std::size_t{64} << 10, 8};
    static constexpr const char* kBandwidthKbpsKeyPath = "settings.ServerBandwidthKbps";
    // The rates of the three bandwidth presets of the current codec, published without prefix.
    static constexpr const char* kHighPresetValuePath = "HighPresetValue";
    static constexpr const char* kMediumPresetValuePath = "MediumPresetValue";
    static constexpr const char* kLowPresetValuePath = "LowPresetValue";

    std::shared_ptr<SettingsHolder> CurrentSettings() const override { return _currentSettings; }

    // "settings" (the type name) gives the live record; anything else the value stored there.
    binding::Value GetValue(const std::string& resolvedKeyPath) override;
    // Applies one change; an unknown field, a value that does not fit it or one that would make the
    // record too large to load is logged and thrown on.
    void SetValue(const std::string& resolvedKeyPath, const binding::Value& newValue,
                  bool isAtomicChange = false) override;

    // Throws PresetLookupError for a preset without an entry.
    std::string GetResolutionForDevice(ResolutionSettings resolutionSetting) const;
    std::string GetCurrentResolution() const;
    // The record as compact JSON, as the preference entry holds it.
    std::string GetSettingsSerialized() const;

    // Whether a record with this device name fits within kRecordLimits whatever its other fields hold, so
    // that it loads again; a longer name is refused before it reaches the record.
    static bool CanHoldDeviceName(std::string_view deviceName);

    // The device key whose resolution row a device name selects; nullopt selects the default row.
    static std::optional<std::string> DeviceResolutionKey(std::string_view deviceName);

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    // Scene values (set before the object is activated).
    engine::Ref<binding::DataController> _controller;
    std::string _highPresetValuePath = kHighPresetValuePath;
    std::string _mediumPresetValuePath = kMediumPresetValuePath;
    std::string _lowPresetValuePath = kLowPresetValuePath;
    std::string _lowResolutionValuePath = "LowResolutionValue";
    std::string _mediumResolutionValuePath = "MediumResolutionValue";
    std::string _highResolutionValuePath = "HighResolutionValue";

  protected:
    std::shared_ptr<binding::DataSource> AllocateDataSource() override;
    void InitializeDataSource() override;

  private:
    using BandwidthLookup = binding::OrderedMap<BandwidthSettings, std::uint32_t>;
    using ResolutionLookup = binding::OrderedMap<ResolutionSettings, std::string>;

    static const BandwidthLookup& _lowNeedBandwithPresetsValueLookup();
    static const BandwidthLookup& _highNeedBandwithPresetsValueLookup();
    static const ResolutionLookup& _questResolutionLookup();
    static const binding::OrderedMap<std::string, ResolutionLookup>& _deviceSpecificResolutions();

    std::shared_ptr<SettingsHolder> LoadSettings() const;
    void PublishSettings();
    void ApplyValue(const std::string& resolvedKeyPath, const binding::Value& newValue, bool isAtomicChange);
    bool IsDisplayKey(std::string_view name) const;
    const BandwidthLookup& PresetTableForCodec() const;
    // The chosen preset's rate from the current codec's table becomes the rate in force; throws
    // PresetLookupError for a preset without one.
    void ApplyPresetRate();
    void UpdatePresetValueTexts(bool isAtomicChange);
    void UpdateResolutionValueTexts(bool isAtomicChange);
    // Writes the three display keys, in order; atomic: inside one change set, then notified once more.
    void PublishDisplayValues(const std::array<std::pair<std::string, binding::Value>, 3>& values,
                              bool isAtomicChange);
    void SaveSettings();
    // A failed save changes nothing the user did: the value stays in force for the run. The failure is
    // logged once, until a save succeeds again.
    void TrySaveSettings();

    std::shared_ptr<SettingsHolder> _currentSettings;
    bool _saveFailing = false;
};

}  // namespace tevrin
