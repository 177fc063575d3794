/*
 * Awake looks up the history store among the provider's source types and keeps a reference to it.
 * Commands do not touch that store: a name that parses as an ActionType is logged together with
 * its first parameter, and another name is logged as not parsed.
 */
#include "frontend/history/data_controller_bookmarks.h"

#include <fmt/format.h>

#include "frontend/history/action_type.h"
#include "platform/binding/data_source_provider.h"
#include "platform/engine/log.h"

namespace tevrin {

void DataControllerBookmarks::Awake() {
    // Without a provider the store reference stays null; ProcessCommand works all the same.
    if (!binding::GlobalDataSourceProvider::IsInitialized()) {
        return;
    }
    auto* provider = binding::GlobalDataSourceProvider::Instance();
    for (const std::string& type : provider->GetDataSourceTypes()) {
        // A source collected by an earlier call is kept, not asked for again.
        if (type == _historyDataSourceType && !_dataSourcesOut.contains(type)) {
            _dataSourcesOut.insert_or_assign(type,
                                             engine::Ref<binding::DataSource>(provider->GetDataSource(type)));
        }
    }
    _historyDataSource = nullptr;
    for (const auto& [type, source] : _dataSourcesOut) {
        if (type == _historyDataSourceType) {
            // Null when the source under that type name is not a DataSourceHistory.
            _historyDataSource = dynamic_cast<DataSourceHistory*>(source.get());
            break;
        }
    }
}

void DataControllerBookmarks::ProcessCommand(const std::string& command, const binding::Value& /*data*/,
                                             const binding::ValueMap* optionalParameters) {
    const auto action = binding::enum_from_name<ActionType>(command);
    if (!action) {
        engine::Log::info("[DataControllerBookmarks]:  Could not parse " + command);
        return;
    }
    std::string first;
    if (optionalParameters != nullptr && !optionalParameters->empty()) {
        // Just the first parameter is logged; without parameters the second line of the message is
        // empty.
        first = optionalParameters->begin()->second.to_text();
    }
    engine::Log::info(fmt::format("[DataControllerBookmarks]: {0}\n{1}", binding::enum_name(*action), first));
}

}  // namespace tevrin
