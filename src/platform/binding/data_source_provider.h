// Provider components: a scene component that offers a list of data sources by type name, and the
// global provider that consumers fall back to when their hierarchy leaves a type open.
#pragma once

#include <string>
#include <vector>

#include "platform/binding/data_source.h"
#include "platform/engine/component.h"

namespace binding {

class DataSourceProviderComponent : public engine::MonoBehaviour, public DataSourceProvider {
  public:
    // Sources are offered in the order they were added; a source added twice is held once.
    void AddDataSource(DataSource& dataSource);
    void RemoveDataSource(DataSource& dataSource);

    // The type names of the live sources, in order, each once.
    std::vector<std::string> GetDataSourceTypes() override;
    // The first live source of that type name; null when none.
    DataSource* GetDataSource(const std::string& dataSourceType) override;

  private:
    std::vector<engine::Ref<DataSource>> data_sources_;
};

// One per scene. Initialized while one is created and not destroyed; shutting down from the
// application's quit or its destruction on.
class GlobalDataSourceProvider : public DataSourceProviderComponent {
  public:
    ~GlobalDataSourceProvider() override;

    static bool IsInitialized();
    // Null unless initialized.
    static GlobalDataSourceProvider* Instance();
    bool IsShuttingDown() const { return shutting_down_; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

  private:
    bool shutting_down_ = false;
};

}  // namespace binding
