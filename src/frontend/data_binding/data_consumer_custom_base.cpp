/*
 * Ties a component to data sources and a controller, and feeds it the values at the key paths it
 * registers. Enabling it schedules a self-attachment for the end of the frame, while an outside
 * caller can attach it directly; both routes meet in AttachAllResources, which stores sources and
 * controller, registers key paths and finally pushes current values. Later changes enter through
 * NotifyDataChanged, which turns the resolved path back into the local one for the subclass.
 * Detach empties the shared source map, path lookup, prefix and component list, and has to run
 * before other data is attached.
 */
#include "frontend/data_binding/data_consumer_custom_base.h"

#include <algorithm>

#include "platform/binding/data_source_provider.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"

namespace tevrin {

namespace {

constexpr const char* kSelfAttachWhileSelfAttached = "Attempting to self attach when already self attached.";
constexpr const char* kDetachWhileDetached = "Attempting to detach while not attached.";
// Ends with a label because CheckAndUpdateAttach appends the given prefix, or an empty text when
// there is none.
constexpr const char* kReattachWithDifferentData =
    "Already attached externally and attaching again before detaching with different data.  Will "
    "automatically "
    "detach to correct. KeyPath: ";

}  // namespace

// ---- Engine events ---------------------------------------------------------------------------------

void DataConsumerCustomBase::Awake() {
    InitializeDataConsumer();
}

void DataConsumerCustomBase::OnEnable() {
    // The wait until the end of the frame lets an outside caller attach first; SelfAttach then
    // finds the consumer attached and returns quietly.
    if (!_attached && autoAttachAndDetach) {
        start_coroutine(DelaySelfAttach());
    }
}

void DataConsumerCustomBase::OnDisable() {
    // This also ends an attachment made from outside, since only the automatic switch is checked
    // and not who attached.
    if (_attached && autoAttachAndDetach) {
        Detach();
    }
}

void DataConsumerCustomBase::OnApplicationQuit() {
    // Read only by Detach, where it silences the warning about detaching twice; attaching is not
    // blocked by it.
    _isQuitting = true;
}

engine::Routine DataConsumerCustomBase::DelaySelfAttach() {
    co_await engine::EndOfFrame{};
    SelfAttach();
}

// ---- Properties ------------------------------------------------------------------------------------

void DataConsumerCustomBase::SetDataSourceTypes(std::vector<std::string> types) {
    dataSourceTypes = std::move(types);
    // The detach is what makes the new list count: it empties the source map, and FindDataSources
    // searches only when that map is empty. It also clears the prefix, and an attachment made from
    // outside becomes a self-made one.
    if (_attached) {
        Detach();
        SelfAttach();
    }
}

void DataConsumerCustomBase::SetAutoAttachAndDetach(bool value) {
    if (value == autoAttachAndDetach) {
        return;
    }
    autoAttachAndDetach = value;
    if (!value) {
        return;
    }
    // Turning the switch on late catches up with the enable or disable event that was ignored
    // while it was off. Turning it off leaves the present attachment as it is.
    if (is_active_and_enabled() && !_attached) {
        start_coroutine(DelaySelfAttach());
    } else if (!is_active_and_enabled() && _attached) {
        Detach();
    }
}

std::optional<std::string> DataConsumerCustomBase::FirstDataSourceType() const {
    if (dataSourceTypes.empty()) {
        return std::nullopt;
    }
    return dataSourceTypes.front();
}

// ---- Self-attachment and the searches --------------------------------------------------------------

void DataConsumerCustomBase::SelfAttach() {
    // Being attached from outside by now is the normal outcome of the delayed start, so only a
    // repeated self-attachment is worth a warning.
    if (_attached) {
        if (!_externalAttached) {
            engine::Log::warning(kSelfAttachWhileSelfAttached);
        }
        return;
    }
    // After an earlier attach this is the consumer's own map, refilled in place; on the first
    // attach it is a new one. AttachDataSources handles the two cases differently.
    const auto sources = FindDataSources(dataSourceTypes, _dataSourcesByType);
    binding::DataController* controller = nullptr;
    // Map order decides: the first source that has a controller supplies it. The search through
    // the parents is only the fallback.
    for (const auto& [type, source] : *sources) {
        if (source && source->GetDataController() != nullptr) {
            controller = source->GetDataController();
            break;
        }
    }
    if (controller == nullptr) {
        controller = FindNearestDataController(_dataController.get());
    }
    // No prefix is passed, so one stored beforehand through SetResolvedKeyPathPrefix stays in
    // force.
    Attach(*sources, controller, std::nullopt);
    // AttachAllResources marks the attachment as external, so the mark has to be taken back after
    // it returns.
    _externalAttached = false;
}

std::shared_ptr<binding::DataSourceMap> DataConsumerCustomBase::FindDataSources(
    const std::vector<std::string>& types, std::shared_ptr<binding::DataSourceMap> defaultDataSources) {
    // A map that already has entries is returned without a search, even if it lacks some of the
    // wanted types. An empty one is filled in place, so the caller's shared map changes too.
    if (!defaultDataSources) {
        defaultDataSources = std::make_shared<binding::DataSourceMap>();
    } else if (!defaultDataSources->empty()) {
        return defaultDataSources;
    }
    // Parents go before the global provider because the first source stored for a type is kept.
    FindDataSourcesInParents(types, *defaultDataSources);
    FindDataSourcesInSingleton(types, *defaultDataSources);
    return defaultDataSources;
}

void DataConsumerCustomBase::FindDataSourcesInParents(const std::vector<std::string>& types,
                                                      binding::DataSourceMap& dataSources) {
    // Starts at the consumer's own object and climbs to the root, so a nearer provider wins over
    // one further up.
    for (engine::GameObject* object = &game_object(); object != nullptr; object = object->parent()) {
        const auto components = object->components();
        for (const auto& component : components) {
            auto* provider = dynamic_cast<binding::DataSourceProvider*>(component.get());
            if (provider != nullptr && component->is_enabled() && !component->destroy_pending()) {
                AddDataSourcesFromProvider(*provider, types, dataSources);
            }
        }
    }
}

void DataConsumerCustomBase::FindDataSourcesInSingleton(const std::vector<std::string>& types,
                                                        binding::DataSourceMap& dataSources) {
    auto* global = binding::GlobalDataSourceProvider::Instance();
    // The global provider is used only while it is initialized and not shutting down; otherwise
    // the sources found in the parents have to do.
    if (binding::GlobalDataSourceProvider::IsInitialized() && global != nullptr &&
        !global->IsShuttingDown()) {
        AddDataSourcesFromProvider(*global, types, dataSources);
    }
}

void DataConsumerCustomBase::AddDataSourcesFromProvider(binding::DataSourceProvider& provider,
                                                        const std::vector<std::string>& types,
                                                        binding::DataSourceMap& dataSources) {
    for (const auto& type : provider.GetDataSourceTypes()) {
        // An empty list of types accepts whatever the provider offers.
        const bool wanted = types.empty() || std::find(types.begin(), types.end(), type) != types.end();
        // Types already present are skipped. If the own object and its parent both provide "shop",
        // the own object is visited first and its source stays.
        if (wanted && !dataSources.contains(type)) {
            dataSources.insert_or_assign(type,
                                         engine::Ref<binding::DataSource>(provider.GetDataSource(type)));
        }
    }
}

binding::DataController* DataConsumerCustomBase::FindNearestDataController(
    binding::DataController* defaultDataController) {
    // A controller that is already set is kept and no search is made.
    if (defaultDataController != nullptr) {
        return defaultDataController;
    }
    // Same climb as for the sources: the own object first, then the parents, passing over disabled
    // components and those about to be destroyed.
    for (engine::GameObject* object = &game_object(); object != nullptr; object = object->parent()) {
        for (const auto& component : object->components()) {
            auto* controller = dynamic_cast<binding::DataController*>(component.get());
            if (controller != nullptr && component->is_enabled() && !component->destroy_pending()) {
                return controller;
            }
        }
    }
    return nullptr;
}

// ---- Attaching -------------------------------------------------------------------------------------

void DataConsumerCustomBase::Attach(const binding::DataSourceMap& dataSources,
                                    binding::DataController* dataController,
                                    const std::optional<std::string>& resolvedKeyPathPrefix) {
    TEVRIN_ASSERT_MAIN_THREAD();
    // A second attach is not an error in itself: it is compared with the present state and ignored
    // when nothing differs.
    if (!_attached) {
        AttachAllResources(dataSources, dataController, resolvedKeyPathPrefix);
    } else {
        CheckAndUpdateAttach(dataSources, dataController, resolvedKeyPathPrefix);
    }
}

void DataConsumerCustomBase::AttachAllResources(const binding::DataSourceMap& dataSources,
                                                binding::DataController* dataController,
                                                const std::optional<std::string>& resolvedKeyPathPrefix) {
    // Set before the hooks below run, so a subclass that asks during its own attach step already
    // sees itself as attached.
    _attached = true;
    _externalAttached = true;
    // An absent prefix leaves the stored one alone, and so does a given one when the consumer is
    // set to ignore prefixes.
    if (resolvedKeyPathPrefix && !ignoreKeyPathPrefix) {
        _resolvedKeyPathPrefix = *resolvedKeyPathPrefix;
    }
    // Has to come before the hook and AddKeyPaths: registering a key path without a named source
    // looks for one in this map.
    AttachDataSources(dataSources);
    _dataController = dataController;
    AttachDataConsumer();
    AddKeyPaths(FindComponentsToManage());
    // Has to come last, since it pushes values only for key paths that are in the lookup by now.
    NotifyThisConsumerKeypathsAdded();
}

void DataConsumerCustomBase::AttachDataSources(const binding::DataSourceMap& dataSources) {
    if (!_dataSourcesByType) {
        _dataSourcesByType = std::make_shared<binding::DataSourceMap>();
    }
    // Happens when a consumer that was attached before attaches itself again: FindDataSources has
    // refilled the own map and SelfAttach hands that same map in.
    if (&dataSources == _dataSourcesByType.get()) {
        if (!dataSourceTypes.empty()) {
            // Copying the own map into itself keeps the listed entries; nothing else is copied.
            const binding::DataSourceMap own = dataSources;
            for (const auto& type : dataSourceTypes) {
                if (const auto* source = own.get(type)) {
                    _dataSourcesByType->insert_or_assign(type, *source);
                }
            }
        }
        return;
    }
    // With a list of types only those are taken over. For a list of A and B and given sources B
    // and C, just B is stored; A is left out without a message.
    if (!dataSourceTypes.empty()) {
        for (const auto& type : dataSourceTypes) {
            if (const auto* source = dataSources.get(type)) {
                _dataSourcesByType->insert_or_assign(type, *source);
            }
        }
        return;
    }
    for (const auto& [type, source] : dataSources) {
        _dataSourcesByType->insert_or_assign(type, source);
    }
}

void DataConsumerCustomBase::CheckAndUpdateAttach(const binding::DataSourceMap& dataSources,
                                                  binding::DataController* dataController,
                                                  const std::optional<std::string>& resolvedKeyPathPrefix) {
    // The three parts have to match together for the call to be a repeat that needs no work. One
    // difference leads to a full detach and a new attach.
    if (IsSameDataController(dataController) && IsSameKeyPathPrefix(resolvedKeyPathPrefix) &&
        IsSameDataSources(dataSources)) {
        return;
    }
    // Replacing a self-made attachment is expected when an outside caller arrives late, so only an
    // external one is reported.
    if (_externalAttached) {
        engine::Log::warning(std::string(kReattachWithDifferentData) + resolvedKeyPathPrefix.value_or(""));
    }
    // Falls back to the current prefix, which has to be saved here because Detach clears it.
    const std::optional<std::string> prefix =
        resolvedKeyPathPrefix ? resolvedKeyPathPrefix : std::optional<std::string>(_resolvedKeyPathPrefix);
    // The detach empties the own map: keep what was given when it is that map.
    const binding::DataSourceMap sources = dataSources;
    Detach();
    AttachAllResources(sources, dataController, prefix);
}

bool DataConsumerCustomBase::IsSameKeyPathPrefix(const std::optional<std::string>& keyPathPrefix) const {
    // The stored prefix is always present, so an absent one never equals it (not even the empty text).
    return keyPathPrefix.has_value() && *keyPathPrefix == _resolvedKeyPathPrefix;
}

bool DataConsumerCustomBase::IsSameDataController(binding::DataController* dataController) const {
    return dataController == _dataController.get();
}

bool DataConsumerCustomBase::IsSameDataSources(const binding::DataSourceMap& dataSources) const {
    // Equal sizes make the one-way check below sufficient: if both maps hold two types and both
    // given ones are found in the own map, it has no room for a third.
    if (!_dataSourcesByType || dataSources.size() != _dataSourcesByType->size()) {
        return false;
    }
    for (const auto& [type, source] : dataSources) {
        const auto* own = _dataSourcesByType->get(type);
        // Compares the source objects themselves, so a different source under the same type name
        // counts as a change.
        if (own == nullptr || own->get() != source.get()) {
            return false;
        }
    }
    return true;
}

// ---- Detaching -------------------------------------------------------------------------------------

void DataConsumerCustomBase::Detach() {
    TEVRIN_ASSERT_MAIN_THREAD();
    if (!_attached) {
        // While the application quits, a detach may reach a consumer that is already detached, so
        // the message is held back.
        if (!_isQuitting) {
            engine::Log::warning(kDetachWhileDetached);
        }
        return;
    }
    _attached = false;
    _externalAttached = false;
    // Runs while the lookup, sources, controller and prefix are still in place, so a subclass can
    // use them for its own cleanup. The attached flag is already false by then.
    DetachDataConsumer();
    const auto lookup = _resolvedToLocalKeyPathLookup.entries();
    for (const auto& [resolved, info] : lookup) {
        // A source that can no longer be reached through its handle has no listener left to remove
        // here.
        if (binding::DataSource* source = info.DataSource()) {
            source->RemoveDataConsumerListener(resolved, *this);
        }
    }
    // Emptied only after the loop above, which needs the resolved paths to take the listeners off
    // again.
    _resolvedToLocalKeyPathLookup.clear();
    _resolvedKeyPathPrefix.clear();
    if (_dataSourcesByType) {
        // The map is emptied but kept, so DataSources() stays non-null after the first attach, and
        // the next self-attachment refills the same map.
        _dataSourcesByType->clear();
    }
    _dataController.reset();
    // Forces the next attach to search again instead of reusing the components found for this one.
    _componentsToManage.clear();
}

// ---- Key paths -------------------------------------------------------------------------------------

std::optional<std::string> DataConsumerCustomBase::AddKeyPathListener(
    const std::string& localKeyPath, binding::DataSource* specificDataSource) {
    binding::DataSource* source = specificDataSource;
    std::optional<std::string> resolved;
    // With a named source no choice is made: the path is resolved against that source, whether or
    // not it has a value there.
    if (source != nullptr) {
        resolved = source->ResolveKeyPath(_resolvedKeyPathPrefix, localKeyPath);
    } else {
        source = GetBestDataSourceForKeyPath(_resolvedKeyPathPrefix, localKeyPath, resolved);
        if (source == nullptr) {
            return std::nullopt;
        }
        // An override of GetBestDataSourceForKeyPath may pick a source without filling in the
        // path, so it is resolved here.
        if (!resolved) {
            resolved = source->ResolveKeyPath(_resolvedKeyPathPrefix, localKeyPath);
        }
    }
    if (!resolved) {
        return std::nullopt;
    }
    // The resolved path is the key, so two local paths that resolve alike share one entry and the
    // later replaces the earlier. The entry is stored before the listener is added, so a
    // notification that came at once would already find it.
    _resolvedToLocalKeyPathLookup.insert_or_assign(*resolved, KeyPathInfo(localKeyPath, source));
    source->AddDataConsumerListener(*resolved, *this);
    return resolved;
}

void DataConsumerCustomBase::NotifyThisConsumerKeypathsAdded() {
    // A copy, so the set of sources covered by the change sets stays the same even if a handler
    // detaches this consumer and empties its own map.
    const binding::DataSourceMap sources =
        _dataSourcesByType ? *_dataSourcesByType : binding::DataSourceMap();
    // A failure is passed on, but never leaves a source inside the change set begun here.
    binding::in_change_sets(sources, [&] {
        const auto lookup = _resolvedToLocalKeyPathLookup.entries();
        for (const auto& [resolved, info] : lookup) {
            binding::DataSource* source = info.DataSource();
            // A source without data yet is skipped; its values come later through the registered
            // listener.
            if (source != nullptr && source->IsDataAvailable()) {
                source->NotifyDataChanged(resolved, source->GetValue(resolved),
                                          binding::DataChangeType::DatumAdded, false);
            }
        }
    });
}

void DataConsumerCustomBase::NotifyDataChanged(binding::DataSource& dataSource,
                                               const std::string& resolvedKeyPath,
                                               const binding::Value& value,
                                               binding::DataChangeType dataChangeType) {
    // Paths missing from the lookup are ignored, which covers a change that still arrives after
    // Detach has cleared it.
    if (const KeyPathInfo* info = _resolvedToLocalKeyPathLookup.get(resolvedKeyPath)) {
        // Copied because the handler may detach this consumer, which clears the lookup and
        // destroys the entry that info points to.
        const std::string local = info->LocalKeyPath();
        ProcessDataChanged(dataSource, resolvedKeyPath, local, value, dataChangeType);
    }
}

// Changes are passed on one by one by default; a subclass that wants to gather them overrides this
// pair.
void DataConsumerCustomBase::DataChangeSetBegin(binding::DataSource& /*dataSource*/) {}
void DataConsumerCustomBase::DataChangeSetEnd(binding::DataSource& /*dataSource*/) {}

// ---- Choosing the source ---------------------------------------------------------------------------

binding::DataSource* DataConsumerCustomBase::GetBestDataSourceForKeyPath(
    const std::string& resolvedKeyPathPrefix, const std::string& localKeyPath,
    std::optional<std::string>& fullyResolvedKeyPath) {
    fullyResolvedKeyPath.reset();
    binding::DataSource* result = nullptr;
    if (!_dataSourcesByType) {
        return nullptr;
    }
    bool first = true;
    // The first source in map order with a value at the path wins. If A has none and B has one, B
    // is returned; if neither has one, the result is A, the first usable source, so a listener can
    // still wait there for a value.
    for (const auto& [type, handle] : *_dataSourcesByType) {
        binding::DataSource* source = handle.get();
        if (source == nullptr) {
            continue;
        }
        if (first) {
            result = source;
            first = false;
        }
        const std::string source_type = source->GetDataSourceType();
        // A source with an empty type name is asked for the local path as it stands, without the
        // prefix.
        fullyResolvedKeyPath =
            source_type.empty() ? localKeyPath : source->ResolveKeyPath(resolvedKeyPathPrefix, localKeyPath);
        bool has_value = false;
        try {
            has_value = source->GetValue(*fullyResolvedKeyPath).has_value();
        } catch (const std::exception&) {
            has_value = false;  // a failing read counts as no value
        }
        if (has_value) {
            result = source;
            break;
        }
    }
    return result;
}

binding::DataSource* DataConsumerCustomBase::GetBestDataSource(
    const std::optional<std::string>& dataTypeHint) {
    if (!_dataSourcesByType) {
        return nullptr;
    }
    // The search goes from specific to general: the hint, then the listed types in order of
    // preference, then whatever source is usable. With hint X, list Y and Z, and a map holding W
    // and Z, the result is Z. Callers have to check for null.
    if (dataTypeHint) {
        if (const auto* source = _dataSourcesByType->get(*dataTypeHint)) {
            return source->get();
        }
    }
    for (const auto& type : dataSourceTypes) {
        if (const auto* source = _dataSourcesByType->get(type)) {
            return source->get();
        }
    }
    for (const auto& [type, source] : *_dataSourcesByType) {
        if (source) {
            return source.get();
        }
    }
    return nullptr;
}

// ---- Managed components ----------------------------------------------------------------------------

std::vector<engine::Component*> DataConsumerCustomBase::FindComponentsToManage() {
    // Handles whose component is gone are dropped first. If others remain they are reused without
    // a search, so components added meanwhile are not noticed until a detach has emptied the list.
    std::erase_if(_componentsToManage, [](const auto& c) { return !c; });
    if (_componentsToManage.empty()) {
        for (const auto& kind : GetComponentTypes()) {
            // The kinds are searched one after another, so the result is grouped by kind and not
            // by position in the hierarchy.
            if (ManageChildren()) {
                FindUnmanagedComponentsInChildren(game_object(), kind);
            } else {
                FindComponentsOnObject(game_object(), kind);
            }
        }
    }
    std::vector<engine::Component*> out;
    for (const auto& c : _componentsToManage) {
        out.push_back(c.get());
    }
    return out;
}

void DataConsumerCustomBase::FindComponentsOnObject(engine::GameObject& object, const ComponentKind& kind) {
    const auto components = object.components();
    for (const auto& component : components) {
        if (component->destroy_pending() || !kind.matches(*component) ||
            !ComponentMeetsAllQualifications(*component)) {
            continue;
        }
        // A component can match more than one kind, since a kind also matches subclasses. With a
        // base and its subclass both listed, a subclass instance matches twice but is kept once.
        if (std::find(_componentsToManage.begin(), _componentsToManage.end(), component.get()) ==
            _componentsToManage.end()) {
            _componentsToManage.emplace_back(component.get());
        }
    }
}

void DataConsumerCustomBase::FindUnmanagedComponentsInChildren(engine::GameObject& object,
                                                               const ComponentKind& kind) {
    // The starting object is searched without the ownership test below, because it carries this
    // consumer itself.
    FindComponentsOnObject(object, kind);
    const auto children = object.children();
    for (engine::GameObject* child : children) {
        const auto& components = child->components();
        // A child with a consumer of the same class is left out together with its whole subtree,
        // so a component is not managed by both. With root, child A and grandchild B, such a
        // consumer on A means that neither A nor B is searched from the root.
        const bool owned_by_nested = std::any_of(components.begin(), components.end(), [&](const auto& c) {
            return !c->destroy_pending() && IsConsumerOfOwnClass(*c);
        });
        if (!owned_by_nested) {
            FindUnmanagedComponentsInChildren(*child, kind);
        }
    }
}

bool DataConsumerCustomBase::IsConsumerOfOwnClass(const engine::Component& component) const {
    // Both sides give the run-time class, so this compares with the concrete subclass and not with
    // this base.
    return typeid(component) == typeid(*this);
}

void DataConsumerCustomBase::AddKeyPaths(const std::vector<engine::Component*>& componentsToManage) {
    // Default step of the attach: a subclass can override AddKeyPaths to register paths that
    // belong to no single component, or override the hook called for each component.
    AddVariableKeyPathsForAllComponents(componentsToManage);
}

void DataConsumerCustomBase::AddVariableKeyPathsForAllComponents(
    const std::vector<engine::Component*>& componentsToManage) {
    for (engine::Component* component : componentsToManage) {
        AddVariableKeyPathsForComponent(*component);
    }
}

}  // namespace tevrin
