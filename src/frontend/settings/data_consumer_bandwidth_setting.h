// Follows the stored bandwidth preset on every change: the preset's number is the entry's index.
#pragma once

#include <cstdint>

#include "frontend/settings/data_consumer_toggle_collection_settings.h"

namespace tevrin {

class DataConsumerBandwidthSetting : public DataConsumerToggleCollectionSettings {
  public:
    static constexpr const char* KEYPATH_FOR_BANDWIDTH_SETTING = "ServerBandwidth";

    DataConsumerBandwidthSetting() { _keypath = KEYPATH_FOR_BANDWIDTH_SETTING; }

    std::int32_t _advancedSettingsAsInt = 3;

  protected:
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;
};

}  // namespace tevrin
