// Attaching list items to the history store against creating the same items without binding, timed back
// to back in each iteration so that the ratio holds on a busy machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench_scene.h"
#include "frontend/data_binding/data_consumer_custom_text.h"
#include "frontend/history/data_source_history.h"
#include "platform/engine/player.h"
#include "platform/ui/text_label.h"
#include "support/temp_dir.h"

namespace {

using bench::Clock;
using bench::milliseconds;
using bench::player_options;

constexpr int kStoredEntries = 10000;

// A player with a history store of 10,000 entries and no data file.
struct Scene {
    Scene() : player(player_options(dir.path())) {
        auto& object = player.create_object("History", nullptr, false);
        store = &object.add_component<tevrin::DataSourceHistory>();
        store->SetDataSourceType(tevrin::DataSourceHistory::kDataSourceType);
        object.set_active(true);
        bench::fill_history(*store, kStoredEntries);
        list = &player.create_object("List");
    }
    test_support::TempDir dir;
    engine::Player player;
    tevrin::DataSourceHistory* store = nullptr;
    engine::GameObject* list = nullptr;
};

struct Item {
    engine::GameObject* root = nullptr;
    std::vector<tevrin::DataConsumerCustomText*> consumers;
};

// A list item as the templates build it: a root with three captions, each with its own text consumer,
// switched on after its components are in place. The consumers wait to be attached by their list.
Item create_item(engine::Player& player, engine::GameObject& list, int index) {
    Item item;
    item.root = &player.create_object(std::to_string(index), &list, false);
    item.consumers = bench::add_item_captions(player, *item.root);
    item.root->set_active(true);
    return item;
}

// Creating N items, then attaching their consumers under the key paths of the first N history entries
// as a list does: inside the change set in which the store tells the list that its collection changed.
// The time reported is the attach's.
void AttachListItems(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene;
    const auto keyPaths = *scene.store->GetCollectionKeyPathRange("history", 0, count);
    const binding::DataSourceMap sources{{"history", engine::Ref<binding::DataSource>(scene.store)}};
    double create = 0;
    double attach = 0;
    for (auto _ : state) {
        std::vector<Item> items;
        items.reserve(keyPaths.size());
        const auto t0 = Clock::now();
        for (int i = 0; i < count; ++i) {
            items.push_back(create_item(scene.player, *scene.list, i));
        }
        const auto t1 = Clock::now();
        scene.store->DataChangeSetBegin();
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (auto* consumer : items[i].consumers) {
                consumer->Attach(sources, nullptr, keyPaths[i]);
            }
        }
        scene.store->DataChangeSetEnd();
        const auto t2 = Clock::now();
        state.PauseTiming();
        if (items.back().consumers.back()->GetResolvedKeyPathPrefix() != keyPaths.back()) {
            state.SkipWithError("an item was not attached");
        }
        for (auto& item : items) {
            scene.player.destroy_immediate(*item.root);
        }
        state.ResumeTiming();
        create += milliseconds(t1 - t0);
        attach += milliseconds(t2 - t1);
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["create_ms"] = create / n;
    state.counters["x_create"] = attach / create;
    state.SetComplexityN(count);
}

BENCHMARK(AttachListItems)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
