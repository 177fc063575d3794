#include "frontend/history/history_scene.h"

#include "platform/binding/data_source_provider.h"

namespace tevrin {

HistoryScene AddHistoryToScene(engine::Player& player, DataSourceSettings& settings) {
    HistoryScene scene;
    // Scene values first, on inactive objects; activation then creates the components.
    auto& dataFileObject = player.create_object("Data File", nullptr, false);
    scene.dataFile = &dataFileObject.add_component<IOUtilities>();
    auto& historyObject = player.create_object("History Data Source", nullptr, false);
    scene.historyDataSource = &historyObject.add_component<DataSourceHistory>();
    scene.historyDataSource->SetDataSourceType(DataSourceHistory::kDataSourceType);
    scene.dataFile->_historySource = scene.historyDataSource;
    scene.dataFile->_settingsSource = &settings;
    dataFileObject.set_active(true);
    historyObject.set_active(true);

    if (auto* provider = binding::GlobalDataSourceProvider::Instance()) {
        provider->AddDataSource(*scene.historyDataSource);
    }
    return scene;
}

}  // namespace tevrin
