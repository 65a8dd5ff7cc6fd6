// Whole battles of the sample content (two random sides, or the computer against a random side),
// as the simulator plays them: the flow, the move controller, the headless screen (or the battle
// screen) and the battle signature (no JSON). Seeds cycle through 100 battles so the mix stays
// the same; items per second are battles per second.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "battle/flow/battle_settings.h"
#include "battle/rules/state/game_instance.h"
#include "sim_runs.h"
#include "sim_setup.h"
#include "sim_view_check.h"

namespace {

using namespace qm::sim;

constexpr std::uint64_t SEEDS = 100;

void playBattles(benchmark::State& state, Players players, bool throughScreen = false,
                 double frameSeconds = FRAME_SECONDS) {
    installContent(QM_SIM_CONTENT);
    std::uint64_t next = 0;
    int unfinished = 0;
    const qm::sim::SimBattle::Screen screen = throughScreen ? battleScreen() : SimBattle::Screen{};
    for (auto _ : state) {
        const auto report = playBattle(1 + next++ % SEEDS, players, nullptr, Records::DROP,
                                       screen, frameSeconds);
        unfinished += !report.finished;
        benchmark::DoNotOptimize(report.signature);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["unfinished"] = unfinished;
    uninstallContent();
}

void BM_RandomBattle(benchmark::State& state) {
    playBattles(state, Players::RANDOM);
}
BENCHMARK(BM_RandomBattle)->Unit(benchmark::kMillisecond);

// The same battles through the battle screen, unrendered: its views, registry and HUD built
// and kept in step on the battle's engine.
void BM_RandomBattleThroughScreen(benchmark::State& state) {
    playBattles(state, Players::RANDOM, true);
}
BENCHMARK(BM_RandomBattleThroughScreen)->Unit(benchmark::kMillisecond);

// Through the screen as automatic test play runs it: a second per frame, so every move's
// animations end within a frame or two.
void BM_RandomBattleThroughScreenAutotest(benchmark::State& state) {
    const auto autotesting = qm::BattleSettings::autotesting;
    qm::BattleSettings::autotesting = [] { return true; };
    playBattles(state, Players::RANDOM, true, 1.0);
    qm::BattleSettings::autotesting = autotesting;
}
BENCHMARK(BM_RandomBattleThroughScreenAutotest)->Unit(benchmark::kMillisecond);

// The computer player on side a against a random side b.
void BM_AiVsRandomBattle(benchmark::State& state) {
    playBattles(state, Players::AI_VS_RANDOM);
}
BENCHMARK(BM_AiVsRandomBattle)->Unit(benchmark::kMillisecond);

// What a simulated battle starts from: its "game" body, made from the seed, and the battle state
// read from it through the record mapping (the body check, the sides, every card instance).
void BM_SimBattleSetup(benchmark::State& state) {
    installContent(QM_SIM_CONTENT);
    std::uint64_t next = 0;
    for (auto _ : state) {
        const auto body = gameBody(1 + next++ % SEEDS);
        benchmark::DoNotOptimize(qm::GameInstance::FromGameBody(body));
    }
    state.SetItemsProcessed(state.iterations());
    uninstallContent();
}
BENCHMARK(BM_SimBattleSetup)->Unit(benchmark::kMicrosecond);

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
