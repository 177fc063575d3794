// Re-placing a page of the history list after a collection change, with 1,000 to 100,000 stored entries,
// against building the same page's items once, timed back to back in each iteration so that the ratio
// holds on a busy machine. The page's cost must follow the page, not the store.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench_scene.h"
#include "frontend/data_binding/data_collection_custom_item_placer.h"
#include "frontend/data_binding/data_consumer_custom_text.h"
#include "frontend/history/data_source_history.h"
#include "frontend/lists/data_consumer_history_collection.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"
#include "platform/engine/template.h"
#include "platform/ui/text_label.h"
#include "support/temp_dir.h"

namespace {

using bench::Clock;
using bench::milliseconds;
using bench::player_options;

constexpr int kPage = tevrin::DataCollectionCustomItemPlacer::kDefaultItemPerPage;

// A list item: a root with three captions, each with a text consumer that its list attaches.
engine::Template item_template() {
    return engine::Template("Item", [](engine::GameObject* parent) -> engine::GameObject& {
        engine::Player& player = engine::Player::current();
        auto& root = player.create_object("Item", parent, false);
        bench::add_item_captions(player, root);
        return root;
    });
}

// A player with a history store of `entries` entries (no data file) and the history list under it.
struct Scene {
    explicit Scene(int entries) : player(player_options(dir.path())) {
        auto& object = player.create_object("History", nullptr, false);
        store = &object.add_component<tevrin::DataSourceHistory>();
        store->SetDataSourceType(tevrin::DataSourceHistory::kDataSourceType);
        object.set_active(true);
        bench::fill_history(*store, entries);
        auto& list = player.create_object("List", &object, false);
        placer = &list.add_component<tevrin::DataCollectionCustomItemPlacer>();
        collection = &list.add_component<tevrin::DataConsumerHistoryCollection>();
        collection->dataSourceTypes = {tevrin::DataSourceHistory::kDataSourceType};
        collection->collectionKeyPath = "history";
        collection->itemTemplate = item_template();
        list.set_active(true);
        player.step();
        scratch = &player.create_object("Scratch");
    }
    test_support::TempDir dir;
    engine::Player player;
    tevrin::DataSourceHistory* store = nullptr;
    tevrin::DataCollectionCustomItemPlacer* placer = nullptr;
    tevrin::DataConsumerHistoryCollection* collection = nullptr;
    engine::GameObject* scratch = nullptr;
};

// Per iteration: the store tells the list that its collection changed, and the list throws its page
// away and places it again (pooled items reused, the rest built); then, as the baseline, the same
// number of items is built from the template and attached under the page's key paths, as a first fill.
void ReplacePageAfterChange(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const engine::Log::Sink previous = engine::Log::set_sink([](engine::LogLevel, std::string_view) {});
    {
        Scene scene(entries);
        const auto keyPaths = *scene.store->GetCollectionKeyPathRange("history", 0, kPage);
        const binding::DataSourceMap sources{{"history", engine::Ref<binding::DataSource>(scene.store)}};
        const engine::Template itemTemplate = item_template();
        double replace = 0;
        double build = 0;
        for (auto _ : state) {
            const auto t0 = Clock::now();
            scene.store->NotifyDataChanged("history", binding::Value(),
                                           binding::DataChangeType::CollectionItemAdded, false);
            const auto t1 = Clock::now();
            std::vector<engine::GameObject*> built;
            built.reserve(keyPaths.size());
            for (const std::string& keyPath : keyPaths) {
                engine::GameObject& item = itemTemplate.instantiate(scene.scratch);
                item.set_active(true);
                for (auto* consumer : item.get_components_in_children<binding::DataConsumer>()) {
                    consumer->Attach(sources, nullptr, keyPath);
                }
                built.push_back(&item);
            }
            const auto t2 = Clock::now();
            state.PauseTiming();
            if (scene.placer->GetPlacedIndices().size() != static_cast<std::size_t>(kPage)) {
                state.SkipWithError("the page was not placed again");
            }
            for (engine::GameObject* item : built) {
                scene.player.destroy_immediate(*item);
            }
            scene.player.step();  // the items the pool could not keep are destroyed at the frame's end
            state.ResumeTiming();
            replace += milliseconds(t1 - t0);
            build += milliseconds(t2 - t1);
            state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        }
        const auto n = static_cast<double>(state.iterations());
        state.counters["build_ms"] = build / n;
        state.counters["x_build"] = replace / build;
    }
    engine::Log::set_sink(previous);
}

BENCHMARK(ReplacePageAfterChange)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
