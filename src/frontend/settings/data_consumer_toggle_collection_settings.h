// Selects the toggle-group entry of a stored setting once, when the page first attaches: the entry named
// after an enumeration value (ignoring case), or the entry at a number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontend/data_binding/data_consumer_custom_base.h"
#include "frontend/settings/i_settings_data_source.h"
#include "platform/engine/text_comparison.h"
#include "platform/ui/toggle_group.h"

namespace tevrin {

using engine::StringComparison;

class DataConsumerToggleCollectionSettings : public DataConsumerCustomBase {
  public:
    // Scene values.
    std::string _keypath;
    engine::Ref<ui::ToggleGroup> _settingsToggles;

    // The position of the first toggle named after the enumeration value (ignoring case); -1 when none
    // matches or the value has no name.
    int GetIndexFromEnumName(const binding::Value& value) const;

  protected:
    virtual void OnAttachDataConsumer() {}
    virtual int GetIndexFromValue(const binding::Value& value);

    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;
    void AttachDataConsumer() override;
    void AddVariableKeyPathsForComponent(engine::Component& component) override;
    std::vector<ComponentKind> GetComponentTypes() override { return {ComponentKind::Of<ui::ToggleGroup>()}; }

    // Selects the entry (forced) unless the index is negative or already current.
    void SelectIndex(int index);

    // ---- Device-name tests
    std::string GetDeviceName() const;
    bool ContainsDeviceName(std::string_view keyword) const;
    void DisableTogglesWithNames(const std::vector<std::string>& filteredNames,
                                 StringComparison comparisonType);
    bool IsDeviceHtc() const;
    bool IsDevicePICO() const;
    bool IsDeviceHtcViveFocus() const;
    bool IsDeviceVRX() const;
    bool IsDeviceQuest3() const;
    bool IsDeviceQuest3S() const;
    bool IsDeviceQuest2() const;
    bool IsDeviceQuestPro() const;
    bool IsDeviceHoloLens2() const { return false; }
    bool IsDeviceMagicLeap2() const { return false; }

    engine::Ref<binding::DataSource> _dataSource;
    bool _isInitialized = false;

  private:
    bool DeviceNameHas(std::string_view keyword, StringComparison comparison) const;
};

}  // namespace tevrin
