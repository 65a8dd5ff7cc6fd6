// One decision of the computer player: the next move chosen on a real board (pre-analysis,
// every candidate valued, no execution). Boards come from whole battles of the sample content
// between two computer sides; before each of its moves a side's choice is made once more and
// timed. The iteration time is the decision time, so the mean is the reported time; the 99th
// percentile over every decision of the run is a counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/opponent/ai_player.h"
#include "core/user/user_services.h"
#include "engine/log_console.h"
#include "engine/random.h"
#include "sim_battle.h"
#include "sim_setup.h"

namespace {

using namespace qm;
using Clock = std::chrono::steady_clock;

std::vector<double> decisionSeconds;

class TimedComputerPlayer : public AIPlayer {
  public:
    using AIPlayer::AIPlayer;
    engine::Task PlayTurn() override {
        if (!busyOutsidePlayState()) {
            const auto began = Clock::now();
            benchmark::DoNotOptimize(getNextMove());
            decisionSeconds.push_back(std::chrono::duration<double>(Clock::now() - began).count());
        }
        return AIPlayer::PlayTurn();
    }
};

// Plays the battle of `seed` to its end; the decisions it timed are appended.
void playBattle(std::uint64_t seed) {
    sim::SimBattle battle(sim::gameBody(seed), sim::SIDE_A_USER_ID, true);
    engine::Random::seed(static_cast<std::uint32_t>(seed));
    Opponent::computerPlayerFactory = [](BattleController& controller) -> OpponentPtr {
        return std::make_unique<TimedComputerPlayer>(controller);
    };
    battle.start(true);
    battle.run();
}

void BM_ComputerDecision(benchmark::State& state) {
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
            playBattle(seed++);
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
BENCHMARK(BM_ComputerDecision)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
