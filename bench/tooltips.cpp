// A frame of 1,000 UI elements with an idle hover tooltip each (hidden, the pointer elsewhere)
// against the same frame with an inert component on each: the tooltips' per-frame step should
// cost at most twice the inert one and allocate nothing. Reports heap allocations per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/allocation_counter.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_factory.h"
#include "ui/tooltip_core.h"

namespace {

using namespace qm;
using engine::allocation_counter::allocations;

struct Inert : engine::Component {
    int frames = 0;
    void update() override { ++frames; }
};

template <class C>
void idleFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::ManualClock& clock = engine.useManualClock();
    engine::GameObject* canvas = engine::UiFactory::canvas("Canvas");
    for (int i = 0; i < 1000; ++i)
        engine::UiFactory::object("Element", canvas, {40.f, 20.f})->addComponent<C>();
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
}

void BM_FrameOf1000IdleTooltips(benchmark::State& state) {
    idleFrame<TooltipCore>(state);
    ToolTipCoreManager::reset();
}
BENCHMARK(BM_FrameOf1000IdleTooltips)->Unit(benchmark::kMicrosecond);

void BM_FrameOf1000InertComponents(benchmark::State& state) { idleFrame<Inert>(state); }
BENCHMARK(BM_FrameOf1000InertComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
