// Puts the data file and the server history store into a scene, in the order they need: the data file
// reads the file when it is created, and the store takes the saved history from it when it is created.
#pragma once

#include "frontend/history/data_source_history.h"
#include "frontend/persistence/io_utilities.h"
#include "frontend/settings/data_source_settings.h"
#include "platform/engine/player.h"

namespace tevrin {

struct HistoryScene {
    engine::Ref<IOUtilities> dataFile;
    engine::Ref<DataSourceHistory> historyDataSource;
};

// The store is created under the type name "history" and offered through the global provider when the
// scene has one. The data file saves the settings part from `settings`.
HistoryScene AddHistoryToScene(engine::Player& player, DataSourceSettings& settings);

}  // namespace tevrin
