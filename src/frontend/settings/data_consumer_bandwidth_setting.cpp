/*
 * Replaces the base class's handler, which shows just the first value, so the toggle group follows
 * the stored preset on each change.
 */
#include "frontend/settings/data_consumer_bandwidth_setting.h"

namespace tevrin {

void DataConsumerBandwidthSetting::ProcessDataChanged(binding::DataSource& /*dataSource*/,
                                                      const std::string& /*resolvedKeyPath*/,
                                                      const std::string& localKeyPath,
                                                      const binding::Value& value,
                                                      binding::DataChangeType /*dataChangeType*/) {
    // A stored 2 selects entry 2; SelectIndex drops negative numbers.
    if (localKeyPath == _keypath) {
        SelectIndex(value.to_int32());
    }
}

}  // namespace tevrin
