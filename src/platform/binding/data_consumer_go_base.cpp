/*
 * Connects a consumer to data sources and a controller, either by its own search after being
 * enabled or by an outside call to Attach. Attach stores the sources, controller and key path
 * prefix, lets the derived class and the managed components register key paths, then has the
 * sources announce their current values. Notifications arrive under the resolved key path and are
 * passed to ProcessDataChanged with the local one. Detach removes the listeners and clears all of
 * this again.
 */
#include "platform/binding/data_consumer_go_base.h"

#include "platform/binding/data_source_provider.h"
#include "platform/engine/application.h"
#include "platform/engine/main_thread.h"

namespace binding {

namespace {

bool wanted(const std::vector<std::string>& types, const std::string& type) {
    // An empty type list accepts every type.
    return types.empty() || std::find(types.begin(), types.end(), type) != types.end();
}

void take_from(DataSourceProvider& provider, const std::vector<std::string>& types, DataSourceMap& out) {
    for (const auto& type : provider.GetDataSourceTypes()) {
        // A type already found is kept, so the order in which providers are visited decides which
        // source wins.
        if (wanted(types, type) && !out.contains(type)) {
            if (DataSource* source = provider.GetDataSource(type)) {
                out.insert_or_assign(type, engine::Ref<DataSource>(source));
            }
        }
    }
}

}  // namespace

DataSourceMap find_data_sources(const engine::GameObject& object, const std::vector<std::string>& types) {
    DataSourceMap out;
    // Walks from the object up through its parents, so for the same type a nearer provider beats a
    // farther one. Disabled components and those about to be destroyed are passed over.
    for (const engine::GameObject* o = &object; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* provider = dynamic_cast<DataSourceProvider*>(c.get());
            if (provider != nullptr && c->is_enabled() && !c->destroy_pending()) {
                take_from(*provider, types, out);
            }
        }
    }
    // Asked last, so the global provider fills only the types that the hierarchy did not supply.
    if (auto* global = GlobalDataSourceProvider::Instance(); global && !global->IsShuttingDown()) {
        take_from(*global, types, out);
    }
    return out;
}

DataController* find_data_controller(const engine::GameObject& object) {
    // The same upward walk as for sources, ending at the nearest usable controller.
    for (const engine::GameObject* o = &object; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* controller = dynamic_cast<DataController*>(c.get());
            if (controller != nullptr && c->is_enabled() && !c->destroy_pending()) {
                return controller;
            }
        }
    }
    return nullptr;
}

void DataConsumerGOBase::Awake() {
    InitializeDataConsumer();
}

void DataConsumerGOBase::OnEnable() {
    if (auto_attach && !attached_) {
        start_coroutine(DelayedSelfAttach());
    }
}

void DataConsumerGOBase::OnDisable() {
    // A consumer without auto_attach stays attached while disabled; whoever attached it has to
    // detach it.
    if (auto_attach && attached_) {
        Detach();
    }
}

engine::Routine DataConsumerGOBase::DelayedSelfAttach() {
    // Waiting for the end of the frame lets an explicit Attach in the same frame go first;
    // SelfAttach then finds the consumer attached and leaves it alone.
    co_await engine::EndOfFrame{};
    SelfAttach();
}

void DataConsumerGOBase::SelfAttach() {
    if (attached_) {
        return;
    }
    const DataSourceMap sources = find_data_sources(game_object(), data_source_types);
    DataController* controller = nullptr;
    // The first source that names a controller decides; only without one does the controller
    // already set on this consumer count, and after that the nearest in the hierarchy.
    for (const auto& [type, source] : sources) {
        if (source && source->GetDataController() != nullptr) {
            controller = source->GetDataController();
            break;
        }
    }
    if (controller == nullptr) {
        controller = data_controller_ ? data_controller_.get() : find_data_controller(game_object());
    }
    Attach(sources, controller, std::nullopt);
}

bool DataConsumerGOBase::same_attachment(const DataSourceMap& dataSources, DataController* dataController,
                                         const std::optional<std::string>& prefix) const {
    // A call without a prefix accepts whichever prefix is in use.
    if (dataController != data_controller_.get() || (prefix && *prefix != resolved_key_path_prefix_)) {
        return false;
    }
    // Filtered as Attach filters, since an unwanted extra type would otherwise make an identical
    // attachment look different and force a new one.
    DataSourceMap wanted_sources;
    for (const auto& [type, source] : dataSources) {
        if (wanted(data_source_types, type)) {
            wanted_sources.insert_or_assign(type, source);
        }
    }
    return wanted_sources == data_sources_;
}

void DataConsumerGOBase::Attach(const DataSourceMap& dataSources, DataController* dataController,
                                const std::optional<std::string>& resolvedKeyPathPrefix) {
    TEVRIN_ASSERT_MAIN_THREAD();
    if (attached_) {
        if (same_attachment(dataSources, dataController, resolvedKeyPathPrefix)) {
            return;
        }
        // Detach clears the prefix, so it is carried over for a call that gives none: a consumer
        // under "items[2]" keeps resolving there after its sources change.
        const std::string previous_prefix = resolved_key_path_prefix_;
        Detach();
        resolved_key_path_prefix_ = previous_prefix;
    }
    attached_ = true;
    if (resolvedKeyPathPrefix) {
        resolved_key_path_prefix_ = *resolvedKeyPathPrefix;
    }
    if (&dataSources != &data_sources_) {
        DataSourceMap copy;
        for (const auto& [type, source] : dataSources) {
            if (wanted(data_source_types, type)) {
                copy.insert_or_assign(type, source);
            }
        }
        data_sources_ = std::move(copy);
    }
    data_controller_ = dataController;
    // Sources, prefix and controller must be in place by now, because AddKeyPathListener resolves
    // paths with them.
    AttachDataConsumer();
    managed_ = FindComponentsToManage();
    for (engine::Component* component : managed_) {
        AddVariableKeyPathsForComponent(*component);
    }
    // Comes last so that every key path registered above gets the value its source already holds,
    // without waiting for a change.
    push_current_values();
}

void DataConsumerGOBase::push_current_values() {
    // Works on copies of the sources and the key paths, because a handler may detach this consumer
    // or register more paths during the loop.
    const DataSourceMap sources = data_sources_;
    in_change_sets(sources, [&] {
        const auto entries = key_paths_.entries();
        for (const auto& [resolved, entry] : entries) {
            if (DataSource* source = entry.source.get(); source && source->IsDataAvailable()) {
                source->NotifyDataChanged(resolved, source->GetValue(resolved), DataChangeType::DatumAdded,
                                          false);
            }
        }
    });
}

void DataConsumerGOBase::Detach() {
    TEVRIN_ASSERT_MAIN_THREAD();
    if (!attached_) {
        return;
    }
    // Lowered first so that a nested Detach returns at once. The derived class's hook still finds
    // the sources and key paths in place.
    attached_ = false;
    DetachDataConsumer();
    // The entries tell which source each listener was registered with, so this must run before
    // they are cleared. Sources that no longer exist are skipped.
    for (const auto& [resolved, entry] : key_paths_) {
        if (DataSource* source = entry.source.get()) {
            source->RemoveDataConsumerListener(resolved, *this);
        }
    }
    key_paths_.clear();
    resolved_key_path_prefix_.clear();
    data_sources_.clear();
    data_controller_.reset();
    managed_.clear();
}

void DataConsumerGOBase::NotifyDataChanged(DataSource& dataSource, const std::string& resolvedKeyPath,
                                           const Value& value, DataChangeType dataChangeType) {
    // A path that is not registered, as after a detach, is ignored.
    if (const KeyPathEntry* entry = key_paths_.get(resolvedKeyPath)) {
        // Copied because the handler may detach, which destroys the entry that holds the string.
        const std::string local = entry->local_key_path;
        ProcessDataChanged(dataSource, resolvedKeyPath, local, value, dataChangeType);
    }
}

const std::string& DataConsumerGOBase::first_data_source_type() const {
    // Gives the returned reference something lasting to refer to when the list is empty.
    static const std::string none;
    return data_source_types.empty() ? none : data_source_types.front();
}

DataSource* DataConsumerGOBase::GetBestDataSource(const std::string& dataTypeHint) const {
    // A hint that matches nothing falls through to the listed types in order, then to any source.
    // With types "b" and "c" and only "c" attached, hint "a" yields "c".
    if (!dataTypeHint.empty()) {
        if (const auto* source = data_sources_.get(dataTypeHint); source && *source) {
            return source->get();
        }
    }
    for (const auto& type : data_source_types) {
        if (const auto* source = data_sources_.get(type); source && *source) {
            return source->get();
        }
    }
    for (const auto& [type, source] : data_sources_) {
        if (source) {
            return source.get();
        }
    }
    return nullptr;
}

std::optional<std::string> DataConsumerGOBase::AddKeyPathListener(const std::string& localKeyPath,
                                                                  DataSource* dataSource) {
    DataSource* source = dataSource != nullptr ? dataSource : GetBestDataSource();
    // Without a source nothing is registered, and the empty result tells the caller so.
    if (source == nullptr) {
        return std::nullopt;
    }
    std::string resolved = source->ResolveKeyPath(resolved_key_path_prefix_, localKeyPath);
    RegisterKeyPathListener(*source, resolved, localKeyPath);
    return resolved;
}

void DataConsumerGOBase::RegisterKeyPathListener(DataSource& dataSource, const std::string& resolvedKeyPath,
                                                 const std::string& localKeyPath) {
    // Entries are keyed by the resolved path, so registering it again replaces the local path
    // reported for it. The entry is stored before the source is told, so a notification raised
    // during registration already finds it.
    key_paths_.insert_or_assign(resolvedKeyPath,
                                KeyPathEntry{localKeyPath, engine::Ref<DataSource>(&dataSource)});
    dataSource.AddDataConsumerListener(resolvedKeyPath, *this);
}

}  // namespace binding
