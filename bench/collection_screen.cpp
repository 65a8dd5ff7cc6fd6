// The collection screen over the sample content and the local server's guest: one frame at rest
// (the book's first page filled) and one frame holding the left arrow on page 1 (the turn does
// nothing there), beside the menus' frame with the view hidden. Reports heap allocations per
// frame next to the time; the screen's own share is the difference to the baseline.
#include <benchmark/benchmark.h>

#include "collection_command.h"
#include "engine/allocation_counter.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "shell/menu_manager.h"

namespace {
using qm::engine::allocation_counter::allocations;

void run(benchmark::State& state, bool holdLeft) {
    qm::engine::Engine engine;
    qm::tools::CollectionStage stage(engine, 1920, 1080);
    if (const std::string error = stage.open(QM_GUEST_STATUS, false, false); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    stage.settle(30);
    if (holdLeft)
        engine.keyboard().press(qm::engine::KeyCode::LeftArrow);
    stage.settle(3);
    const long before = allocations.load();
    for (auto _ : state)
        stage.frame();
    const long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocated) / static_cast<double>(state.iterations()));
}

void BM_CollectionAtRest(benchmark::State& state) {
    run(state, false);
}
// The baseline: the same menus with the collection view hidden.
void BM_MenusWithTheCollectionHidden(benchmark::State& state) {
    qm::engine::Engine engine;
    qm::tools::CollectionStage stage(engine, 1920, 1080);
    stage.open(QM_GUEST_STATUS, false, false);
    stage.settle(30);
    qm::MenuManager::Instance()->getCurrentView()->setActive(false);
    stage.settle(3);
    const long before = allocations.load();
    for (auto _ : state)
        stage.frame();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MenusWithTheCollectionHidden);
void BM_CollectionHoldingLeftOnPageOne(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(BM_CollectionAtRest);
BENCHMARK(BM_CollectionHoldingLeftOnPageOne);

}  // namespace
