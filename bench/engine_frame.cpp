// One idle frame of the engine stand-in: 1,000 live objects with one component each, 100
// running tasks (half waiting on the next frame, half on seconds). Reports heap allocations
// per frame next to the time. And a short task's life (started, waiting one frame, ended), as a
// battle starts thousands.
#include <benchmark/benchmark.h>

#include "engine/allocation_counter.h"
#include "engine/engine.h"

namespace {
using namespace qm::engine;
using allocation_counter::allocations;

struct Idle : Component {
    int frames = 0;
    void update() override { ++frames; }
};

Task everyFrame(int& n) {
    while (true) {
        co_await nextFrame();
        ++n;
    }
}

Task everySecond(int& n) {
    while (true) {
        co_await seconds(1.0);
        ++n;
    }
}

void BM_IdleFrame(benchmark::State& state) {
    Engine engine;
    ManualClock& clock = engine.useManualClock();
    std::vector<Idle*> hosts;
    for (int i = 0; i < 1000; ++i)
        hosts.push_back(engine.createObject("Object")->addComponent<Idle>());
    int steps = 0;
    for (std::size_t i = 0; i < 100; ++i)
        hosts[i]->startTask(i % 2 == 0 ? everyFrame(steps) : everySecond(steps));
    for (int i = 0; i < 10; ++i)
        engine.step(1.0 / 60.0);

    const long before = allocations.load();
    for (auto _ : state) {
        clock.tick(1.0 / 60.0);
        engine.frame();
    }
    const long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["tasks"] = static_cast<double>(engine.runningTaskCount());
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_IdleFrame);

Task oneFrame(int& n) {
    co_await nextFrame();
    ++n;
}

// 16 tasks started, then a frame in which they all end.
void BM_ShortTasks(benchmark::State& state) {
    Engine engine;
    engine.useManualClock();
    Idle* host = engine.createObject("Host")->addComponent<Idle>();
    engine.step(1.0 / 60.0);
    int ended = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < 16; ++i)
            host->startTask(oneFrame(ended));
        engine.step(1.0 / 60.0);
    }
    const long allocated = allocations.load() - before;
    if (ended != 16 * static_cast<int>(state.iterations()))
        state.SkipWithError("not every task ended");
    state.SetItemsProcessed(state.iterations() * 16);
    state.counters["allocs_per_task"] = benchmark::Counter(
        static_cast<double>(allocated) / static_cast<double>(16 * state.iterations()));
}
BENCHMARK(BM_ShortTasks);

}  // namespace
