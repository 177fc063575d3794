// The framework's own consumer base: a scene component that attaches itself, at the end of the frame in
// which it is enabled, to the data sources its hierarchy and the global provider offer, listens to the
// key paths its managed components need, and is told their current values right after attaching.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/binding/data_source.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace binding {

// Sources offered by enabled providers on `object` and its ancestors (the nearest wins per type name),
// then by the global provider for the names still open. Empty `types` takes every type name.
DataSourceMap find_data_sources(const engine::GameObject& object, const std::vector<std::string>& types);
// The first enabled data controller on `object` or its nearest ancestor; null when none.
DataController* find_data_controller(const engine::GameObject& object);

class DataConsumerGOBase : public engine::MonoBehaviour, public DataConsumer {
  public:
    // Scene values.
    std::vector<std::string> data_source_types;  // wanted type names, in order of preference; empty: all
    bool auto_attach = true;                     // attach when enabled, detach when disabled

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Attach(const DataSourceMap& dataSources, DataController* dataController,
                const std::optional<std::string>& resolvedKeyPathPrefix) override;
    void Detach() override;
    bool IsAttached() const override { return attached_; }
    void DataChangeSetBegin(DataSource& /*dataSource*/) override {}
    void DataChangeSetEnd(DataSource& /*dataSource*/) override {}
    void NotifyDataChanged(DataSource& dataSource, const std::string& resolvedKeyPath, const Value& value,
                           DataChangeType dataChangeType) final;

    // Attaches to what the hierarchy and the global provider offer; nothing when already attached.
    void SelfAttach();

    const DataSourceMap& DataSources() const { return data_sources_; }
    DataController* GetDataController() const { return data_controller_.get(); }
    void SetDataController(DataController* dataController) { data_controller_ = dataController; }
    const std::string& GetResolvedKeyPathPrefix() const { return resolved_key_path_prefix_; }
    void SetResolvedKeyPathPrefix(std::string prefix) { resolved_key_path_prefix_ = std::move(prefix); }
    // The source for the hint, else for the first listed type name, else the first source; null when none.
    DataSource* GetBestDataSource(const std::string& dataTypeHint = {}) const;
    const std::string& first_data_source_type() const;  // empty when none is listed

  protected:
    virtual void InitializeDataConsumer() {}  // once, at creation
    virtual void AttachDataConsumer() {}      // during every attach, before key paths are collected
    virtual void DetachDataConsumer() {}      // first in every detach
    // The components whose key paths this consumer registers (searched once per attachment).
    virtual std::vector<engine::Component*> FindComponentsToManage() { return {}; }
    virtual void AddVariableKeyPathsForComponent(engine::Component& /*component*/) {}
    virtual void ProcessDataChanged(DataSource& /*dataSource*/, const std::string& /*resolvedKeyPath*/,
                                    const std::string& /*localKeyPath*/, const Value& /*value*/,
                                    DataChangeType /*dataChangeType*/) {}

    // Resolves the local key path under the prefix (with the given source, else the best one) and
    // listens there; the resolved key path, or nullopt when no source is attached.
    std::optional<std::string> AddKeyPathListener(const std::string& localKeyPath,
                                                  DataSource* dataSource = nullptr);
    // Listens at exactly this resolved key path; notifications there arrive with `localKeyPath`.
    void RegisterKeyPathListener(DataSource& dataSource, const std::string& resolvedKeyPath,
                                 const std::string& localKeyPath);
    const std::vector<engine::Component*>& managed_components() const { return managed_; }

  private:
    struct KeyPathEntry {
        std::string local_key_path;
        engine::Ref<DataSource> source;
    };
    engine::Routine DelayedSelfAttach();
    bool same_attachment(const DataSourceMap& dataSources, DataController* dataController,
                         const std::optional<std::string>& prefix) const;
    void push_current_values();

    DataSourceMap data_sources_;
    engine::Ref<DataController> data_controller_;
    std::string resolved_key_path_prefix_;
    InsertionOrderedMap<std::string, KeyPathEntry> key_paths_;  // resolved key path -> entry
    std::vector<engine::Component*> managed_;
    bool attached_ = false;
};

}  // namespace binding
