// Start-up with a saved history and one save of it, each against the bare work on the same bytes in the
// same run: a JSON parse of the file, and a write of the file's bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "frontend/history/history_scene.h"
#include "frontend/settings/data_source_settings.h"
#include "platform/engine/files.h"
#include "platform/engine/player.h"
#include "support/temp_dir.h"

namespace {

engine::PlayerOptions player_options(const std::filesystem::path& dataDir) {
    engine::PlayerOptions options;
    options.data_dir = dataDir;
    options.device_name = "bench";
    options.simulate_sleep = true;
    return options;
}

// A player with the settings store. Switched on, the store loads and publishes its record at once;
// switched off it stays uninitialised, which start-up (it saves nothing) does not need.
struct Scene {
    Scene(const std::filesystem::path& dataDir, bool settingsActive) : player(player_options(dataDir)) {
        auto& settingsObject = player.create_object("Settings", nullptr, false);
        settings = &settingsObject.add_component<tevrin::DataSourceSettings>();
        settings->SetDataSourceType(tevrin::DataSourceSettings::kDataSourceType);
        settingsObject.set_active(settingsActive);
    }
    engine::Player player;
    tevrin::DataSourceSettings* settings = nullptr;
};

// One data directory per size, holding a data file with that many entries.
const test_support::TempDir& saved_history(int count) {
    static std::map<int, std::unique_ptr<test_support::TempDir>> dirs;
    auto& dir = dirs[count];
    if (!dir) {
        dir = std::make_unique<test_support::TempDir>();
        // A store without a data file saves nothing while it fills; the file is written once at the end.
        Scene scene(dir->path(), true);
        auto& store = scene.player.create_object("History").add_component<tevrin::DataSourceHistory>();
        for (int i = 0; i < count; ++i) {
            store.AddEntry(std::make_shared<tevrin::HistoryElement>(
                "192.168." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256), 9000 + i % 100,
                20240101000000000ull + static_cast<std::uint64_t>(i) * 1000,
                static_cast<std::uint64_t>(i + 1), i % 3 == 0 ? "Bookmark " + std::to_string(i) : ""));
        }
        engine::write_file_atomically(dir->path() / tevrin::IOUtilities::kDefaultFileName,
                                      scene.settings->GetSettingsSerialized() +
                                          tevrin::IOUtilities::kDefaultDataSeperator +
                                          store.GetServersSerialized());
    }
    return *dir;
}

// Reading the file, parsing it and initialising the store with its notifications.
void StartUp(benchmark::State& state) {
    const auto& dir = saved_history(static_cast<int>(state.range(0)));
    std::size_t loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(dir.path(), false);
        state.ResumeTiming();
        const auto history = tevrin::AddHistoryToScene(scene->player, *scene->settings);
        loaded = history.historyDataSource->servers().size();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(loaded);
    state.SetComplexityN(state.range(0));
}

void BareParse(benchmark::State& state) {
    const auto& dir = saved_history(static_cast<int>(state.range(0)));
    const auto path = dir.path() / tevrin::IOUtilities::kDefaultFileName;
    for (auto _ : state) {
        const auto text = engine::read_file(path);
        const auto history =
            tevrin::IOUtilities::SplitData(*text, tevrin::IOUtilities::kDefaultDataSeperator).history;
        auto json = nlohmann::json::parse(history);
        benchmark::DoNotOptimize(json);
    }
    state.SetComplexityN(state.range(0));
}

void Save(benchmark::State& state) {
    const auto& dir = saved_history(static_cast<int>(state.range(0)));
    Scene scene(dir.path(), true);
    auto* dataFile = tevrin::AddHistoryToScene(scene.player, *scene.settings).dataFile;
    for (auto _ : state) {
        dataFile->SaveDataToFile();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(dataFile->FilePath())));
}

// The same bytes written plainly: open, write, close.
void BareWrite(benchmark::State& state) {
    const auto& dir = saved_history(static_cast<int>(state.range(0)));
    const auto bytes = *engine::read_file(dir.path() / tevrin::IOUtilities::kDefaultFileName);
    const auto path = (dir.path() / "bare").string();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// The same bytes through the atomic replace alone (temporary file, flush to disk, rename).
void BareAtomicWrite(benchmark::State& state) {
    const auto& dir = saved_history(static_cast<int>(state.range(0)));
    const auto bytes = *engine::read_file(dir.path() / tevrin::IOUtilities::kDefaultFileName);
    const auto path = dir.path() / "bare-atomic";
    for (auto _ : state) {
        engine::write_file_atomically(path, bytes);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

BENCHMARK(StartUp)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BareParse)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(Save)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BareWrite)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BareAtomicWrite)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
