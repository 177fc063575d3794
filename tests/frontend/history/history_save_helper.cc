// Loads the data file in the given data directory, adds one entry (which saves the file once) and
// exits 0. The crash-safety test runs it under strace and kills it at each system call of that save.
#include <cstdio>
#include <memory>

#include "frontend/history/history_scene.h"
#include "frontend/settings/data_source_settings.h"
#include "platform/engine/player.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    engine::PlayerOptions options;
    options.data_dir = argv[1];
    options.device_name = "test-headset";
    options.simulate_sleep = true;
    engine::Player player(options);

    auto& settingsObject = player.create_object("Settings", nullptr, false);
    auto& settings = settingsObject.add_component<tevrin::DataSourceSettings>();
    settings.SetDataSourceType(tevrin::DataSourceSettings::kDataSourceType);
    settingsObject.set_active(true);
    auto& store = *tevrin::AddHistoryToScene(player, settings).historyDataSource;

    store.AddEntry(
        std::make_shared<tevrin::HistoryElement>("10.9.9.9", 9999, 20260101120000000ull, 999, "Added"));
    return tevrin::IOUtilities::Instance() != nullptr ? 0 : 1;
}
