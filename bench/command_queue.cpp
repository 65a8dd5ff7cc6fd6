// Draining the battle's command queue through the headless screen: 10,000 commands, each with
// its playback step and one battle action that completes at once; and the round trip of a
// playback step with nothing to play (made, queued, run, finished, dropped), alone and behind a
// command that ends at once, as most steps of a battle are.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/flow/execute_battle_actions_command.h"
#include "battle/flow/playable_action.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "battle/rules/state/game_instance.h"
#include "engine/engine.h"
#include "engine/reused_blocks.h"

namespace {

using namespace qm;

class QuickAction final : public BattleAction, public PlayableAction {
  public:
    explicit QuickAction(int* played) : played_(played) {}
    void Execute() override {
        ++*played_;
        ActionFinished();
    }

  private:
    int* played_;
};

// A rules step: one action on the battle's list, then done.
class AddsOneAction final : public Command {
  public:
    AddsOneAction(GameInstance* instance, int* played) : instance_(instance), played_(played) {}
    void Execute() override {
        instance_->AddAction(std::make_shared<QuickAction>(played_));
        Finish();
    }
    std::string ToString() const override { return "AddsOneAction"; }

  private:
    GameInstance* instance_;
    int* played_;
};

class EndsAtOnce final : public Command {
  public:
    void Execute() override { Finish(); }
    std::string ToString() const override { return "EndsAtOnce"; }
};

struct Battle : BattleFlowContext {
    engine::Engine engine;
    engine::Component* host;
    HeadlessBattleScreen screen;
    std::shared_ptr<GameInstance> instance = std::make_shared<GameInstance>();
    BattleServiceHandler queue{this};

    Battle() {
        engine.useManualClock();
        host = engine.createObject("Battle")->addComponent<FlowTaskHost>();
        screen.setTaskHost(host);
    }
    GameInstance* flowGameInstance() override { return instance.get(); }
    BattleView* flowView() override { return &screen; }
    BattleServiceHandler& commandQueue() override { return queue; }
};

void BM_DrainCommandsWithActions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Battle battle;
    int played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CommandList commands;
        commands.reserve(count);
        for (int i = 0; i < count; ++i)
            commands.push_back(std::make_shared<AddsOneAction>(battle.instance.get(), &played));
        battle.queue.AddCommand(&commands, battle.instance.get());
        state.ResumeTiming();
        battle.queue.HandleExecuteActionResponse(battle.instance.get());
    }
    if (played != count * static_cast<int>(state.iterations()))
        state.SkipWithError("not every action played");
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_command"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrainCommandsWithActions)->Arg(10000)->Unit(benchmark::kMillisecond);

// One playback step over a long list of actions.
void BM_PlayLongActionList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Battle battle;
    int played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
            battle.instance->AddAction(std::make_shared<QuickAction>(&played));
        state.ResumeTiming();
        battle.queue.HandleExecuteActionResponse(battle.instance.get());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PlayLongActionList)->Arg(10000)->Unit(benchmark::kMillisecond);

// Steps queued a few at a time, as a rules step queues them (their blocks are reused), each
// group drained at once; every step ends with one playback step that plays nothing.
template <class Queue>
void roundTrips(benchmark::State& state, Queue queueOne) {
    constexpr int kGroup = 16;
    const int count = static_cast<int>(state.range(0));
    Battle battle;
    for (auto _ : state) {
        for (int i = 0; i < count; i += kGroup) {
            for (int j = 0; j < kGroup; ++j)
                queueOne(battle);
            battle.queue.executeCommands();
        }
    }
    if (!battle.queue.IsQueueEmpty() || battle.actionsCount != count * state.iterations())
        state.SkipWithError("not every step ran");
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EmptyBatchRoundTrip(benchmark::State& state) {
    roundTrips(state, [](Battle& b) { b.queue.insertExecuteBattleActions(b.instance.get()); });
}
BENCHMARK(BM_EmptyBatchRoundTrip)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CommandAndEmptyBatchRoundTrip(benchmark::State& state) {
    roundTrips(state, [](Battle& b) {
        b.queue.InsertCommand(engine::makeReused<EndsAtOnce>(), b.instance.get());
    });
}
BENCHMARK(BM_CommandAndEmptyBatchRoundTrip)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
