// Start-up with a saved history and one save of it, each against the bare work on the same bytes in the
// same run: a JSON parse of the file, and a write of the file's bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "frontend/history/data_source_history.h"
#include "frontend/utilities/io_utilities.h"
#include "platform/engine/files.h"
#include "platform/engine/player.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kSettingsJson =
    R"({"DeviceName":"bench","NearInteractionModeEnabled":false,"DefaultPort":9999,"ConnectionTimeout":15,)"
    R"("ServerBandwidth":1,"EnableLogging":false,"ServerBandwidthKbps":36000,"CodecPreference":0,)"
    R"("ReceiveDepthData":false,"LastConnectedIP":"","ColorSpaceOfClient":0,"Resolution":1,"EnablePassthrough":false})";

// A scene with the data file and the store, loading whatever file lies in the data directory.
struct Scene {
    explicit Scene(const std::filesystem::path& dataDir) : player(options(dataDir)) {
        auto& dataObject = player.create_object("Data", nullptr, false);
        io = &dataObject.add_component<tevrin::IOUtilities>();
        io->_settingsSource = [] { return std::string(kSettingsJson); };
        auto& historyObject = player.create_object("History", nullptr, false);
        store = &historyObject.add_component<tevrin::DataSourceHistory>();
        store->SetDataSourceType("history");
        io->_historySource = store;
        dataObject.set_active(true);
        historyObject.set_active(true);
    }
    static engine::PlayerOptions options(const std::filesystem::path& dataDir) {
        engine::PlayerOptions o;
        o.data_dir = dataDir;
        o.device_name = "bench";
        o.simulate_sleep = true;
        return o;
    }
    engine::Player player;
    tevrin::IOUtilities* io = nullptr;
    tevrin::DataSourceHistory* store = nullptr;
};

// One data directory per size, holding a data file with that many entries.
const test_support::TempDir& saved_history(int count) {
    static std::map<int, std::unique_ptr<test_support::TempDir>> dirs;
    auto& dir = dirs[count];
    if (!dir) {
        dir = std::make_unique<test_support::TempDir>();
        // A store without a data file saves nothing while it fills; the file is written once at the end.
        engine::Player player(Scene::options(dir->path()));
        auto& store = player.create_object("History").add_component<tevrin::DataSourceHistory>();
        for (int i = 0; i < count; ++i) {
            store.AddEntry(std::make_shared<tevrin::HistoryElement>(
                "192.168." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256), 9000 + i % 100,
                20240101000000000ull + static_cast<std::uint64_t>(i) * 1000,
                static_cast<std::uint64_t>(i + 1), i % 3 == 0 ? "Bookmark " + std::to_string(i) : ""));
        }
        engine::write_file_atomically(dir->path() / tevrin::IOUtilities::kDefaultFileName,
                                      std::string(kSettingsJson) +
                                          tevrin::IOUtilities::kDefaultDataSeperator +
                                          store.GetServersSerialized());
    }
    return *dir;
}

void StartUp(benchmark::State& state) {
    const auto& dir = saved_history(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>(dir.path());
        benchmark::DoNotOptimize(scene->store->servers().size());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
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
    Scene scene(dir.path());
    for (auto _ : state) {
        scene.io->SaveDataToFile();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(scene.io->FilePath())));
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
