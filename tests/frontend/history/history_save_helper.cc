// Loads the data file in the given data directory, adds one entry (which saves the file once) and
// exits 0. The crash-safety test runs it under strace and kills it at each system call of that save.
#include <cstdio>
#include <memory>

#include "frontend/history/data_source_history.h"
#include "frontend/utilities/io_utilities.h"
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

    auto& dataObject = player.create_object("Data", nullptr, false);
    auto& io = dataObject.add_component<tevrin::IOUtilities>();
    io._settingsSource = [] { return std::string(R"({"DefaultPort":9999})"); };
    auto& historyObject = player.create_object("History", nullptr, false);
    auto& store = historyObject.add_component<tevrin::DataSourceHistory>();
    store.SetDataSourceType("history");
    io._historySource = &store;
    dataObject.set_active(true);
    historyObject.set_active(true);

    store.AddEntry(
        std::make_shared<tevrin::HistoryElement>("10.9.9.9", 9999, 20260101120000000ull, 999, "Added"));
    return tevrin::IOUtilities::Instance() != nullptr ? 0 : 1;
}
