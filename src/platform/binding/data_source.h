// The framework's interfaces between data sources, consumers and controllers, and the plain
// (non-scene) data-source base.
//
// A data source publishes values under key paths. A consumer registers as listener at resolved key
// paths and receives a notification (key path, value, change kind) for every change there; change sets
// bracket several notifications and nest. Consumers send named commands to data controllers.
//
// Operations of these interfaces are written as the app's classes override and call them (PascalCase,
// like the engine's lifecycle calls); helpers of the framework itself are snake_case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/binding/data_change.h"
#include "platform/binding/insertion_ordered_map.h"
#include "platform/binding/ordered_map.h"
#include "platform/binding/value.h"
#include "platform/engine/trackable.h"

namespace binding {

class DataSource;
class DataController;

// Data-source type name -> data source, in insertion order.
using DataSourceMap = OrderedMap<std::string, engine::Ref<DataSource>>;

class DataConsumer : public virtual engine::Trackable {
  public:
    ~DataConsumer() override = default;

    // Attach to sources and a controller (may be null) under a key-path prefix (nullopt: none given).
    virtual void Attach(const DataSourceMap& dataSources, DataController* dataController,
                        const std::optional<std::string>& resolvedKeyPathPrefix) = 0;
    virtual void Detach() = 0;
    virtual bool IsAttached() const = 0;

    // Called by a source around a group of changes; nested change sets reach the consumer once.
    virtual void DataChangeSetBegin(DataSource& dataSource) = 0;
    virtual void DataChangeSetEnd(DataSource& dataSource) = 0;
    // Called by a source for every change at a key path this consumer listens to.
    virtual void NotifyDataChanged(DataSource& dataSource, const std::string& resolvedKeyPath,
                                   const Value& value, DataChangeType dataChangeType) = 0;
};

class DataController : public virtual engine::Trackable {
  public:
    ~DataController() override = default;
    // A named command with a data object and optional parameters (null: none).
    virtual void ProcessCommand(const std::string& command, const Value& data,
                                const ValueMap* optionalParameters) = 0;
};

// Offers data sources by type name (scene components that hold or are sources).
class DataSourceProvider : public virtual engine::Trackable {
  public:
    ~DataSourceProvider() override = default;
    virtual std::vector<std::string> GetDataSourceTypes() = 0;
    virtual DataSource* GetDataSource(const std::string& dataSourceType) = 0;
};

class DataSource : public virtual engine::Trackable {
  public:
    DataSource() = default;
    explicit DataSource(std::string dataSourceType) : data_source_type_(std::move(dataSourceType)) {}
    ~DataSource() override = default;
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    // ---- Identity
    virtual std::string GetDataSourceType() const { return data_source_type_; }
    virtual void SetDataSourceType(const std::string& dataSourceType) { data_source_type_ = dataSourceType; }
    virtual DataController* GetDataController() const { return data_controller_.get(); }
    virtual void SetDataController(DataController* dataController) { data_controller_ = dataController; }

    // ---- Key paths: the prefix, a dot and the local key path; an empty prefix gives the local path,
    // an empty local path gives the prefix.
    virtual std::string ResolveKeyPath(std::string_view resolvedKeyPathPrefix, std::string_view localKeyPath);

    // ---- Values
    // The value at a resolved key path (empty when there is none).
    virtual Value GetValue(const std::string& resolvedKeyPath);
    // Stores through SetValueInternal, then notifies (key path, value, datum modified, atomic).
    virtual void SetValue(const std::string& resolvedKeyPath, const Value& newValue,
                          bool isAtomicChange = false);
    virtual bool IsDataAvailable() { return true; }

    // ---- Listeners, per resolved key path. A consumer registered twice at one path is held once.
    virtual void AddDataConsumerListener(const std::string& resolvedKeyPath, DataConsumer& dataConsumer);
    virtual void RemoveDataConsumerListener(const std::string& resolvedKeyPath, DataConsumer& dataConsumer);
    // Every key path with at least one listener, in the order they were first listened to.
    virtual std::vector<std::string> GetListenedKeyPaths();
    virtual bool HasListener(const std::string& resolvedKeyPath, const DataConsumer& dataConsumer);

    // ---- Change sets and notifications
    // Change sets nest; the outermost begin reaches every consumer listening on this source (and any
    // consumer first notified inside the set) once, in the order they first listened; the outermost end
    // reaches each of those once, in the order they were told of the begin.
    virtual void DataChangeSetBegin();
    virtual void DataChangeSetEnd();
    virtual bool IsInChangeSet() { return change_set_depth_ > 0; }
    // Delivers to the consumers listening at exactly this key path, in registration order. An atomic
    // change is bracketed as a change set of its own.
    virtual void NotifyDataChanged(const std::string& resolvedKeyPath, const Value& value,
                                   DataChangeType dataChangeType, bool isAtomicChange);
    // Notifies every listened key path with its current value, inside one change set.
    virtual void NotifyAllChanged(DataChangeType dataChangeType = DataChangeType::DatumModified);

    // ---- Collections
    virtual bool IsCollectionAtKeyPath(const std::string& resolvedKeyPath);
    virtual int GetCollectionCount(const std::string& resolvedKeyPath);
    // The key path of the n-th item; empty when there is none.
    virtual std::string GetNthCollectionKeyPathAt(const std::string& resolvedKeyPath, int n);
    // The key paths of items rangeStart .. rangeStart + rangeCount - 1 (those that exist); nullopt when the
    // key path names no collection. The base builds it from GetNthCollectionKeyPathAt.
    virtual std::optional<std::vector<std::string>> GetCollectionKeyPathRange(
        const std::string& resolvedKeyPath, int rangeStart, int rangeCount);

    // The source consumers are told about: a source that serves as another's inner store names the
    // outer one here, so consumers always see the source they attached to.
    DataSource& notifying_source() { return notifying_source_ != nullptr ? *notifying_source_ : *this; }
    void set_notifying_source(DataSource* outer) { notifying_source_ = outer; }

  protected:
    virtual Value GetValueInternal(const std::string& resolvedKeyPath);
    virtual void SetValueInternal(const std::string& resolvedKeyPath, const Value& newValue);

  private:
    // A consumer listening on this source, and at how many key paths.
    struct Listening {
        engine::Ref<DataConsumer> consumer;
        int key_paths = 0;
    };

    void begin_for(DataConsumer& consumer);
    void count_listening(DataConsumer& consumer);
    void uncount_listening(const DataConsumer& consumer);

    std::string data_source_type_;
    engine::Ref<DataController> data_controller_;
    // Resolved key path -> its consumers in registration order; key paths in the order first listened to.
    InsertionOrderedMap<std::string, std::vector<engine::Ref<DataConsumer>>> listeners_;
    // Every consumer listening at one key path or more, in the order it first did: who a begin reaches.
    InsertionOrderedMap<const DataConsumer*, Listening> consumers_;
    int change_set_depth_ = 0;
    std::vector<engine::Ref<DataConsumer>> change_set_consumers_;  // got the begin of the open change set
    std::unordered_map<const DataConsumer*, std::size_t> change_set_index_;  // where in the list above
    DataSource* notifying_source_ = nullptr;
};

// Runs `body` inside a change set of each live source of `sources`, begun in map order. Every change set
// begun is ended, also when a begin or `body` throws; the failure is then passed on.
template <class Body>
void in_change_sets(const DataSourceMap& sources, Body&& body) {
    std::vector<engine::Ref<DataSource>> begun;
    auto end_all = [&] {
        for (const auto& source : begun) {
            if (source) {
                source->DataChangeSetEnd();
            }
        }
    };
    try {
        for (const auto& [type, source] : sources) {
            if (source) {
                source->DataChangeSetBegin();
                begun.push_back(source);
            }
        }
        body();
    } catch (...) {
        end_all();
        throw;
    }
    end_all();
}

}  // namespace binding
