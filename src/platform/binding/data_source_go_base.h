// The scene-component data-source base: a component that is a data source by forwarding everything to
// an inner data source that it allocates and initializes once, when the component is created (Awake)
// or earlier, at the first use of the inner store through any operation below.
//
// Scene values (the type name, the controller) are set before the component is created, on an object
// made inactive and activated afterwards, as the engine's templates do.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/binding/data_source.h"
#include "platform/engine/component.h"

namespace binding {

class DataSourceGOBase : public engine::MonoBehaviour, public DataSource, public DataSourceProvider {
  public:
    DataSourceGOBase() = default;
    ~DataSourceGOBase() override = default;

    void Awake() override;  // subclasses that override it call this first

    // The inner store, allocated and initialized on first use.
    DataSource& GetInnerDataSource();
    bool IsDataSourceInitialized() const { return initialized_; }

    // ---- Identity: kept here and handed to the inner store.
    std::string GetDataSourceType() const override { return data_source_type_; }
    void SetDataSourceType(const std::string& dataSourceType) override;
    DataController* GetDataController() const override { return data_controller_.get(); }
    void SetDataController(DataController* dataController) override;

    // ---- Provider: this component offers itself under its type name.
    std::vector<std::string> GetDataSourceTypes() override { return {GetDataSourceType()}; }
    DataSource* GetDataSource(const std::string& dataSourceType) override;

    // ---- Everything else goes to the inner store.
    std::string ResolveKeyPath(std::string_view resolvedKeyPathPrefix,
                               std::string_view localKeyPath) override;
    Value GetValue(const std::string& resolvedKeyPath) override;
    void SetValue(const std::string& resolvedKeyPath, const Value& newValue,
                  bool isAtomicChange = false) override;
    bool IsDataAvailable() override;
    void AddDataConsumerListener(const std::string& resolvedKeyPath, DataConsumer& dataConsumer) override;
    void RemoveDataConsumerListener(const std::string& resolvedKeyPath, DataConsumer& dataConsumer) override;
    std::vector<std::string> GetListenedKeyPaths() override;
    bool HasListener(const std::string& resolvedKeyPath, const DataConsumer& dataConsumer) override;
    void DataChangeSetBegin() override;
    void DataChangeSetEnd() override;
    bool IsInChangeSet() override;
    void NotifyDataChanged(const std::string& resolvedKeyPath, const Value& value,
                           DataChangeType dataChangeType, bool isAtomicChange) override;
    void NotifyAllChanged(DataChangeType dataChangeType = DataChangeType::DatumModified) override;
    bool IsCollectionAtKeyPath(const std::string& resolvedKeyPath) override;
    int GetCollectionCount(const std::string& resolvedKeyPath) override;
    std::string GetNthCollectionKeyPathAt(const std::string& resolvedKeyPath, int n) override;
    std::optional<std::vector<std::string>> GetCollectionKeyPathRange(const std::string& resolvedKeyPath,
                                                                      int rangeStart,
                                                                      int rangeCount) override;

  protected:
    // Makes the inner store; the base then hands it this source's type name and controller.
    virtual std::shared_ptr<DataSource> AllocateDataSource();
    // Runs once, right after allocation; the inner store is usable from here on.
    virtual void InitializeDataSource() {}

  private:
    std::string data_source_type_;
    engine::Ref<DataController> data_controller_;
    std::shared_ptr<DataSource> inner_;
    bool initialized_ = false;
};

}  // namespace binding
