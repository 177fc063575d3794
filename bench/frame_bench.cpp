// An idle frame: 50 components with an Update among a growing number of objects whose components have
// none, against the same 50 on their own, stepped back to back in each iteration. The frame should grow
// with the components it calls, not with the scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench_scene.h"
#include "platform/engine/engine.h"
#include "support/temp_dir.h"

namespace {

constexpr int kUpdating = 50;

struct Ticking : engine::MonoBehaviour {
    void Update() override { benchmark::DoNotOptimize(++ticks); }
    long long ticks = 0;
};
struct Idle : engine::MonoBehaviour {};

struct Scene {
    Scene(const std::filesystem::path& dataDir, int objects) : player(bench::player_options(dataDir)) {
        // Groups of ten under a parent, as lists and panels are built.
        engine::GameObject* group = nullptr;
        for (int i = 0; i < objects; ++i) {
            if (i % 10 == 0) {
                group = &player.create_object("group");
            }
            auto& object = player.create_object("item", group);
            if (i % (objects / kUpdating) == 0) {
                object.add_component<Ticking>();
            } else {
                object.add_component<Idle>();
            }
        }
        player.step();  // runs the Starts
    }
    engine::Player player;
};

using bench::Clock;

void IdleFrame(benchmark::State& state) {
    test_support::TempDir dir;
    const auto baseline = std::make_unique<Scene>(dir.path(), kUpdating);
    const auto scene = std::make_unique<Scene>(dir.path(), static_cast<int>(state.range(0)));
    double frame = 0;
    double bare = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene->player.step();
        const auto t1 = Clock::now();
        baseline->player.step();
        const auto t2 = Clock::now();
        frame += std::chrono::duration<double, std::micro>(t1 - t0).count();
        bare += std::chrono::duration<double, std::micro>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["objects"] = static_cast<double>(scene->player.objects().size());
    state.counters["alone_us"] = bare / static_cast<double>(state.iterations());
    state.counters["x_alone"] = frame / bare;
}

BENCHMARK(IdleFrame)->Arg(500)->Arg(2000)->Arg(8000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
