// A second controller on the history store: it only logs the commands it is sent.
#pragma once

#include <string>

#include "frontend/history/data_source_history.h"
#include "platform/binding/data_controller_go_base.h"
#include "platform/binding/ordered_map.h"
#include "platform/engine/object.h"

namespace tevrin {

class DataControllerBookmarks : public binding::DataControllerGOBase {
  public:
    // Collects the history store from the global provider.
    void Awake() override;

    void ProcessCommand(const std::string& command, const binding::Value& data,
                        const binding::ValueMap* optionalParameters) override;

    DataSourceHistory* HistoryDataSource() const { return _historyDataSource.get(); }

  private:
    binding::OrderedMap<std::string, engine::Ref<binding::DataSource>> _dataSourcesOut;
    std::string _historyDataSourceType = DataSourceHistory::kDataSourceType;
    engine::Ref<DataSourceHistory> _historyDataSource;
};

}  // namespace tevrin
