// Start-up with a saved history and one save of it, each against the bare work on the same bytes in the
// same run: a JSON parse of the file, and a write of the file's bytes. Start-up also reports the peak of
// heap memory it holds, counted from every allocation of this program.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

#include "bench_scene.h"
#include "frontend/history/history_scene.h"
#include "frontend/settings/data_source_settings.h"
#include "platform/engine/files.h"
#include "platform/engine/player.h"
#include "support/temp_dir.h"

// Every allocation of the program passes here: the bytes live now and the most live since the last reset.
namespace heap {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void* allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t now =
        live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t high = peak.load(std::memory_order_relaxed);
    while (now > high && !peak.compare_exchange_weak(high, now, std::memory_order_relaxed)) {
    }
    return p;
}

void release(void* p) {
    if (p != nullptr) {
        live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
        std::free(p);
    }
}

// The most bytes held at once while `work` ran, beyond those held when it began.
template <class Work>
std::size_t peak_of(Work&& work) {
    const std::size_t before = live.load();
    peak.store(before);
    work();
    return peak.load() - before;
}

}  // namespace heap

void* operator new(std::size_t size) {
    return heap::allocate(size);
}
void* operator new[](std::size_t size) {
    return heap::allocate(size);
}
void operator delete(void* p) noexcept {
    heap::release(p);
}
void operator delete[](void* p) noexcept {
    heap::release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    heap::release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    heap::release(p);
}

namespace {

using bench::player_options;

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

// One data directory per kind of history, its data file written by `write` on first use and kept for the
// rest of the run.
const test_support::TempDir& data_dir(const std::string& kind,
                                      const std::function<void(const std::filesystem::path&)>& write) {
    static std::map<std::string, std::unique_ptr<test_support::TempDir>> dirs;
    auto& dir = dirs[kind];
    if (!dir) {
        dir = std::make_unique<test_support::TempDir>();
        write(dir->path() / tevrin::IOUtilities::kDefaultFileName);
    }
    return *dir;
}

// A data file with `count` entries as the client writes them.
const test_support::TempDir& saved_history(int count) {
    return data_dir("entries " + std::to_string(count), [count](const std::filesystem::path& file) {
        // A store without a data file saves nothing while it fills; the file is written once at the end.
        Scene scene(file.parent_path(), true);
        auto& store = scene.player.create_object("History").add_component<tevrin::DataSourceHistory>();
        for (int i = 0; i < count; ++i) {
            store.AddEntry(std::make_shared<tevrin::HistoryElement>(
                "192.168." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256), 9000 + i % 100,
                20240101000000000ull + static_cast<std::uint64_t>(i) * 1000,
                static_cast<std::uint64_t>(i + 1), i % 3 == 0 ? "Bookmark " + std::to_string(i) : ""));
        }
        engine::write_file_atomically(file, scene.settings->GetSettingsSerialized() +
                                                tevrin::IOUtilities::kDefaultDataSeperator +
                                                store.GetServersSerialized());
    });
}

using bench::Clock;

using bench::milliseconds;

// The bare work of start-up: read the file, take its history part and parse it as JSON.
std::size_t bare_parse(const std::filesystem::path& file) {
    const auto text = engine::read_file(file);
    const auto history =
        tevrin::IOUtilities::SplitData(*text, tevrin::IOUtilities::kDefaultDataSeperator).history;
    return nlohmann::json::parse(history).size();
}

// The same bytes written plainly: open, write, close.
void bare_write(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The history part of the data file in `dir`.
std::string history_text(const test_support::TempDir& dir) {
    const auto text = *engine::read_file(dir.path() / tevrin::IOUtilities::kDefaultFileName);
    return std::string(
        tevrin::IOUtilities::SplitData(text, tevrin::IOUtilities::kDefaultDataSeperator).history);
}

struct StartUpRun {
    std::size_t loaded = 0;  // entries in the store
    std::size_t peak = 0;    // heap bytes held at once beyond those before it
    Clock::duration took{};
};

// One start-up on a fresh player: read the file, parse it, initialise the store with its notifications.
// Making the player is neither timed nor counted.
StartUpRun start_up(const test_support::TempDir& dir) {
    auto scene = std::make_unique<Scene>(dir.path(), false);
    tevrin::HistoryScene history;
    StartUpRun run;
    const auto start = Clock::now();
    run.peak = heap::peak_of([&] { history = tevrin::AddHistoryToScene(scene->player, *scene->settings); });
    run.took = Clock::now() - start;
    run.loaded = history.historyDataSource->servers().size();
    return run;
}

// The heap bytes the history reader alone holds at once while it reads `history`.
std::size_t reader_peak(const std::string& history) {
    return heap::peak_of(
        [&] { benchmark::DoNotOptimize(tevrin::DataSourceHistory::ParseServers(history).size()); });
}

// Start-up (read the file, parse it, initialise the store with its notifications) against a bare parse
// of the same file, timed back to back in each iteration so that the ratio holds on a busy machine.
// The time reported is start-up's.
void StartUp(benchmark::State& state) {
    const auto& dir = saved_history(static_cast<int>(state.range(0)));
    const auto file = dir.path() / tevrin::IOUtilities::kDefaultFileName;
    double startUp = 0;
    double parse = 0;
    std::size_t loaded = 0;
    std::size_t startUpPeak = 0;
    std::size_t parsePeak = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        parsePeak = std::max(parsePeak, heap::peak_of([&] { benchmark::DoNotOptimize(bare_parse(file)); }));
        const auto t1 = Clock::now();
        const auto run = start_up(dir);
        loaded = run.loaded;
        startUpPeak = std::max(startUpPeak, run.peak);
        parse += milliseconds(t1 - t0);
        startUp += milliseconds(run.took);
        state.SetIterationTime(std::chrono::duration<double>(run.took).count());
    }
    const auto fileSize = static_cast<double>(std::filesystem::file_size(file));
    state.counters["entries"] = static_cast<double>(loaded);
    state.counters["parse_ms"] = parse / static_cast<double>(state.iterations());
    state.counters["x_parse"] = startUp / parse;
    state.counters["file_MB"] = fileSize / 1e6;
    state.counters["peak_MB"] = static_cast<double>(startUpPeak) / 1e6;
    state.counters["x_file"] = static_cast<double>(startUpPeak) / fileSize;
    state.counters["parse_peak_MB"] = static_cast<double>(parsePeak) / 1e6;
    state.SetComplexityN(state.range(0));
}

// The history reader alone against a bare parse of the same history text, with the peak memory of each.
void Read(benchmark::State& state) {
    const auto history = history_text(saved_history(static_cast<int>(state.range(0))));
    double read = 0;
    double parse = 0;
    std::size_t readPeak = 0;
    std::size_t parsePeak = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        readPeak = std::max(readPeak, reader_peak(history));
        const auto t1 = Clock::now();
        parsePeak =
            std::max(parsePeak,
                     heap::peak_of([&] { benchmark::DoNotOptimize(nlohmann::json::parse(history).size()); }));
        const auto t2 = Clock::now();
        read += milliseconds(t1 - t0);
        parse += milliseconds(t2 - t1);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["parse_ms"] = parse / static_cast<double>(state.iterations());
    state.counters["x_parse"] = read / parse;
    state.counters["history_MB"] = static_cast<double>(history.size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(readPeak) / 1e6;
    state.counters["parse_peak_MB"] = static_cast<double>(parsePeak) / 1e6;
}

// One save against a plain write and an atomic replace of the same bytes, back to back. The time
// reported is the save's.
void Save(benchmark::State& state) {
    const auto& dir = saved_history(static_cast<int>(state.range(0)));
    Scene scene(dir.path(), true);
    auto* dataFile = tevrin::AddHistoryToScene(scene.player, *scene.settings).dataFile.get();
    dataFile->SaveDataToFile();
    const auto bytes = *engine::read_file(dataFile->FilePath());
    const auto plain = (dir.path() / "bare").string();
    const auto atomic = dir.path() / "bare-atomic";
    double save = 0;
    double write = 0;
    double replace = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        dataFile->SaveDataToFile();
        const auto t1 = Clock::now();
        bare_write(plain, bytes);
        const auto t2 = Clock::now();
        engine::write_file_atomically(atomic, bytes);
        const auto t3 = Clock::now();
        save += milliseconds(t1 - t0);
        write += milliseconds(t2 - t1);
        replace += milliseconds(t3 - t2);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["write_ms"] = write / n;
    state.counters["atomic_ms"] = replace / n;
    state.counters["x_write"] = save / write;
    state.counters["x_atomic"] = save / replace;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// The history text alone: the part of a save that is not the file write.
void Serialize(benchmark::State& state) {
    const auto& dir = saved_history(static_cast<int>(state.range(0)));
    Scene scene(dir.path(), false);
    auto* store = tevrin::AddHistoryToScene(scene.player, *scene.settings).historyDataSource.get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetServersSerialized());
    }
}

// The shapes of history that cost the most memory per byte of file: a great many of the smallest valid
// entries, and one entry whose label is most of the file.
enum class Shape { SmallEntries = 0, LargeLabel = 1 };

const test_support::TempDir& shaped_history(Shape shape) {
    return data_dir(
        "shape " + std::to_string(static_cast<int>(shape)), [shape](const std::filesystem::path& file) {
            std::string history = R"({"entries":[)";
            if (shape == Shape::SmallEntries) {
                for (int i = 1; i <= 1000000; ++i) {
                    const auto id = std::to_string(i);
                    history += (i > 1 ? ",{\"key\":" : "{\"key\":") + id + R"(,"value":{"ID":)" + id + "}}";
                }
            } else {
                history += R"({"key":1,"value":{"ID":1,"Address":"10.0.0.1","Port":9000,"Label":")" +
                           std::string(20u << 20, 'l') + R"(","IsBookmarked":true}})";
            }
            history += "]}";
            engine::write_file_atomically(
                file, std::string("{}") + tevrin::IOUtilities::kDefaultDataSeperator + history);
        });
}

// Peak heap memory of start-up, and of the history reader alone, against the file's size.
void StartUpMemory(benchmark::State& state) {
    const auto& dir = shaped_history(static_cast<Shape>(state.range(0)));
    const auto file = dir.path() / tevrin::IOUtilities::kDefaultFileName;
    std::size_t startUpPeak = 0;
    std::size_t readPeak = 0;
    std::size_t loaded = 0;
    for (auto _ : state) {
        const auto run = start_up(dir);
        loaded = run.loaded;
        startUpPeak = std::max(startUpPeak, run.peak);
        readPeak = std::max(readPeak, reader_peak(history_text(dir)));
    }
    const auto fileSize = static_cast<double>(std::filesystem::file_size(file));
    state.counters["entries"] = static_cast<double>(loaded);
    state.counters["file_MB"] = fileSize / 1e6;
    state.counters["peak_MB"] = static_cast<double>(startUpPeak) / 1e6;
    state.counters["x_file"] = static_cast<double>(startUpPeak) / fileSize;
    state.counters["read_peak_MB"] = static_cast<double>(readPeak) / 1e6;
    state.counters["read_x_file"] = static_cast<double>(readPeak) / fileSize;
}

BENCHMARK(StartUp)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(Read)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Serialize)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpMemory)
    ->ArgName("shape")
    ->Arg(static_cast<int>(Shape::SmallEntries))
    ->Arg(static_cast<int>(Shape::LargeLabel))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
