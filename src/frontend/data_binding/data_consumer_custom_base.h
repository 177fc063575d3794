// The base of the app's own consumer components: attaches by itself at the end of the frame in which it
// is enabled (or earlier, when a collection attaches it), finds its sources and controller, keeps the
// key paths its managed components need and pushes their current values right after attaching.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/binding/data_source.h"
#include "platform/binding/insertion_ordered_map.h"
#include "platform/binding/ordered_map.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace tevrin {

// A kind of component that a consumer manages (a type, matched with its subclasses).
struct ComponentKind {
    std::type_index type;
    std::function<bool(const engine::Component&)> matches;

    template <class T>
    static ComponentKind Of() {
        return ComponentKind{
            typeid(T), [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
    }
};

class DataConsumerCustomBase : public engine::MonoBehaviour, public binding::DataConsumer {
  public:
    // The source that resolved a registered key path, and the local key path it was registered under.
    class KeyPathInfo {
      public:
        KeyPathInfo(std::string localKeyPath, binding::DataSource* dataSource)
            : _localKeyPath(std::move(localKeyPath)), _dataSource(dataSource) {}
        const std::string& LocalKeyPath() const { return _localKeyPath; }
        binding::DataSource* DataSource() const { return _dataSource.get(); }

      private:
        std::string _localKeyPath;
        engine::Ref<binding::DataSource> _dataSource;
    };

    // ---- Scene values
    std::vector<std::string> dataSourceTypes;  // wanted type names in order of preference; empty: every type
    bool ignoreKeyPathPrefix = false;
    bool includeInactiveComponentsInChildren = false;
    bool isFixedHierarchyWillUseCachedValues = true;

    // ---- The framework's consumer interface
    void Attach(const binding::DataSourceMap& dataSources, binding::DataController* dataController,
                const std::optional<std::string>& resolvedKeyPathPrefix) final;
    void Detach() final;
    bool IsAttached() const final { return _attached; }
    void DataChangeSetBegin(binding::DataSource& dataSource) override;
    void DataChangeSetEnd(binding::DataSource& dataSource) override;
    void NotifyDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                           const binding::Value& value, binding::DataChangeType dataChangeType) final;

    // ---- Properties
    const std::vector<std::string>& DataSourceTypes() const { return dataSourceTypes; }
    // Stores the list; an attached consumer detaches and self-attaches again at once.
    void SetDataSourceTypes(std::vector<std::string> types);
    bool IsFixedHierarchyWillUseCachedValues() const { return isFixedHierarchyWillUseCachedValues; }
    const std::string& ResolvedKeyPathPrefix() const { return _resolvedKeyPathPrefix; }
    void SetResolvedKeyPathPrefix(std::string prefix) { _resolvedKeyPathPrefix = std::move(prefix); }
    bool AutoAttachAndDetach() const { return autoAttachAndDetach; }
    void SetAutoAttachAndDetach(bool value);
    // Null until the first attach.
    const binding::DataSourceMap* DataSources() const { return _dataSourcesByType.get(); }
    binding::DataController* DataController() const { return _dataController.get(); }
    void SetDataController(binding::DataController* dataController) { _dataController = dataController; }
    bool IsExternallyAttached() const { return _externalAttached; }

    // ---- Engine events
    void Awake() override;
    void OnEnable() override;
    void OnApplicationQuit() override;

  protected:
    // ---- Overridable operations
    virtual void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                                    const std::string& localKeyPath, const binding::Value& value,
                                    binding::DataChangeType dataChangeType) = 0;
    void OnDisable() override;
    virtual void InitializeDataConsumer() {}
    virtual void AttachDataConsumer() {}
    virtual void DetachDataConsumer() {}
    virtual void AddVariableKeyPathsForComponent(engine::Component& /*component*/) {}
    virtual std::vector<ComponentKind> GetComponentTypes() { return {}; }
    virtual bool ManageChildren() { return true; }
    virtual bool ShouldIncludeInactiveComponentsInChildren() { return includeInactiveComponentsInChildren; }
    virtual binding::DataSource* GetBestDataSourceForKeyPath(
        const std::string& resolvedKeyPathPrefix, const std::string& localKeyPath,
        std::optional<std::string>& fullyResolvedKeyPath);
    virtual binding::DataSource* GetBestDataSource(const std::optional<std::string>& dataTypeHint);
    virtual void AddKeyPaths(const std::vector<engine::Component*>& componentsToManage);
    virtual bool ComponentMeetsAllQualifications(engine::Component& /*component*/) { return true; }
    // Whether a component is a consumer of this consumer's own class or of a class derived from it (such
    // a child owns its subtree). The base compares exact classes, since C++ cannot test derivation from a
    // class known only at run time: every consumer class that may have subclasses overrides it with
    // IsOfClass<ItsOwnClass>.
    virtual bool IsConsumerOfOwnClass(const engine::Component& component) const;
    template <class Self>
    static bool IsOfClass(const engine::Component& component) {
        return dynamic_cast<const Self*>(&component) != nullptr;
    }

    // ---- Steps
    void CheckAndUpdateAttach(const binding::DataSourceMap& dataSources,
                              binding::DataController* dataController,
                              const std::optional<std::string>& resolvedKeyPathPrefix);
    bool IsSameKeyPathPrefix(const std::optional<std::string>& keyPathPrefix) const;
    bool IsSameDataController(binding::DataController* dataController) const;
    bool IsSameDataSources(const binding::DataSourceMap& dataSources) const;
    void AttachAllResources(const binding::DataSourceMap& dataSources,
                            binding::DataController* dataController,
                            const std::optional<std::string>& resolvedKeyPathPrefix);
    void AttachDataSources(const binding::DataSourceMap& dataSources);
    void NotifyThisConsumerKeypathsAdded();
    // Registers a local key path (with the given source, else the best one); the resolved key path, or
    // nullopt when no source resolves it.
    std::optional<std::string> AddKeyPathListener(const std::string& localKeyPath,
                                                  binding::DataSource* specificDataSource = nullptr);
    std::vector<engine::Component*> FindComponentsToManage();
    void FindComponentsOnObject(engine::GameObject& object, const ComponentKind& kind);
    void FindUnmanagedComponentsInChildren(engine::GameObject& object, const ComponentKind& kind);
    void AddVariableKeyPathsForAllComponents(const std::vector<engine::Component*>& componentsToManage);
    std::shared_ptr<binding::DataSourceMap> FindDataSources(
        const std::vector<std::string>& types, std::shared_ptr<binding::DataSourceMap> defaultDataSources);
    void FindDataSourcesInParents(const std::vector<std::string>& types, binding::DataSourceMap& dataSources);
    void FindDataSourcesInSingleton(const std::vector<std::string>& types,
                                    binding::DataSourceMap& dataSources);
    binding::DataController* FindNearestDataController(binding::DataController* defaultDataController);
    void SelfAttach();

    // The first listed type name, the hint subclasses use; nullopt when none is listed.
    std::optional<std::string> FirstDataSourceType() const;
    const binding::InsertionOrderedMap<std::string, KeyPathInfo>& KeyPathLookup() const {
        return _resolvedToLocalKeyPathLookup;
    }

  private:
    void AddDataSourcesFromProvider(binding::DataSourceProvider& provider,
                                    const std::vector<std::string>& types,
                                    binding::DataSourceMap& dataSources);
    engine::Routine DelaySelfAttach();

    std::shared_ptr<binding::DataSourceMap> _dataSourcesByType;
    std::string _resolvedKeyPathPrefix;
    bool autoAttachAndDetach = true;
    binding::InsertionOrderedMap<std::string, KeyPathInfo> _resolvedToLocalKeyPathLookup;
    engine::Ref<binding::DataController> _dataController;
    bool _attached = false;
    bool _externalAttached = false;
    bool _isQuitting = false;
    std::vector<engine::Ref<engine::Component>> _componentsToManage;
};

}  // namespace tevrin
