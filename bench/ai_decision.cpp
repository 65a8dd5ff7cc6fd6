// One decision of a side's player: the next move chosen on a real board, not executed. For the
// computer player that is its pre-analysis and every candidate valued; for the random player,
// every candidate judged and one drawn. Boards come from whole battles of the sample content
// between two sides of that player; before each of its moves a side's choice is made once more
// and timed. The iteration time is the decision time, so the mean is the reported time; the 99th
// percentile over every decision of the run is a counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/opponent/ai_player.h"
#include "core/user/user_services.h"
#include "engine/log_console.h"
#include "engine/random.h"
#include "random_player.h"
#include "sim_battle.h"
#include "sim_runs.h"
#include "sim_setup.h"

namespace {

using namespace qm;
using Clock = std::chrono::steady_clock;

std::vector<double> decisionSeconds;

template <class Player>
class Timed : public Player {
  public:
    using Player::Player;
    engine::Task PlayTurn() override {
        if (!this->busyOutsidePlayState()) {
            const auto began = Clock::now();
            benchmark::DoNotOptimize(this->getNextMove());
            decisionSeconds.push_back(std::chrono::duration<double>(Clock::now() - began).count());
        }
        return Player::PlayTurn();
    }
};

// Plays the battle of `seed` to its end between two sides made by `factory`; the decisions they
// timed are appended.
void playBattle(std::uint64_t seed, const Opponent::Factory& factory) {
    sim::SimBattle battle(sim::gameBody(seed), sim::SIDE_A_USER_ID, true);
    engine::Random::seed(static_cast<std::uint32_t>(seed));
    Opponent::computerPlayerFactory = factory;
    battle.start(true);
    battle.run();
}

// Decisions of the sides `factory` makes for the battle of a seed.
void timeDecisions(benchmark::State& state,
                   const std::function<Opponent::Factory(std::uint64_t seed)>& factory) {
    sim::installContent(QM_SIM_CONTENT);
    UserServices::installCardServices();
    auto previous = engine::setLogSink([](engine::LogSeverity, std::string_view) {});
    std::vector<double> all;
    std::size_t next = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        while (next >= decisionSeconds.size()) {
            decisionSeconds.clear();
            next = 0;
            playBattle(seed, factory(seed));
            ++seed;
        }
        state.ResumeTiming();
        state.SetIterationTime(decisionSeconds[next]);
        all.push_back(decisionSeconds[next++]);
    }
    engine::setLogSink(std::move(previous));
    Opponent::computerPlayerFactory = nullptr;
    sim::uninstallContent();
    if (all.empty())
        return;
    std::sort(all.begin(), all.end());
    const std::size_t p99 = std::min(all.size() - 1, all.size() * 99 / 100);
    state.counters["p99_us"] = all[p99] * 1e6;
    state.counters["median_us"] = all[all.size() / 2] * 1e6;
    state.counters["battles"] = static_cast<double>(seed - 1);
}

void BM_ComputerDecision(benchmark::State& state) {
    timeDecisions(state, [](std::uint64_t) -> Opponent::Factory {
        return [](BattleController& controller) -> OpponentPtr {
            return std::make_unique<Timed<AIPlayer>>(controller);
        };
    });
}
BENCHMARK(BM_ComputerDecision)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

// Each side draws from its own seed, as in the simulator's battles.
void BM_RandomDecision(benchmark::State& state) {
    timeDecisions(state, [](std::uint64_t seed) -> Opponent::Factory {
        return [seed, side = std::uint32_t{0}](BattleController& controller) mutable -> OpponentPtr {
            return std::make_unique<Timed<sim::RandomPlayer>>(controller,
                                                              sim::sideSeed(seed, side++));
        };
    });
}
BENCHMARK(BM_RandomDecision)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
