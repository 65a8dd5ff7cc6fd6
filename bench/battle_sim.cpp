// Whole battles of the sample content between two random sides, as the simulator plays them:
// the flow, the move controller, the headless screen, the final state through the record
// mapping and the signature. Seeds cycle through 100 battles so the mix stays the same;
// items per second are battles per second.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "sim_runs.h"
#include "sim_setup.h"

namespace {

using namespace qm::sim;

constexpr std::uint64_t SEEDS = 100;

void BM_RandomBattle(benchmark::State& state) {
    installContent(QM_SIM_CONTENT);
    std::uint64_t next = 0;
    int unfinished = 0;
    for (auto _ : state) {
        const auto report = playRandomBattle(1 + next++ % SEEDS, nullptr);
        unfinished += !report.finished;
        benchmark::DoNotOptimize(report.signature);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["unfinished"] = unfinished;
    uninstallContent();
}
BENCHMARK(BM_RandomBattle)->Unit(benchmark::kMillisecond);

// A battle played locally, then again in server mode from its results, and both final states
// compared.
void BM_ReplayCheck(benchmark::State& state) {
    installContent(QM_SIM_CONTENT);
    std::uint64_t next = 0;
    int differing = 0;
    for (auto _ : state)
        differing += !replayBattle(1 + next++ % SEEDS, nullptr).equal;
    state.SetItemsProcessed(state.iterations());
    state.counters["differing"] = differing;
    uninstallContent();
}
BENCHMARK(BM_ReplayCheck)->Unit(benchmark::kMillisecond);

}  // namespace
