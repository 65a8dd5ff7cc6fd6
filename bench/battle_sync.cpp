// The sync that ends every batch of actions, on a mid-game board through the headless screen as
// the simulator runs it (refreshes not kept): the board and the side displays unchanged since the
// last sync (most batches of a battle), and the board changed each time (a card's id in place),
// which walks and refreshes it whole.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/flow/execute_battle_actions_command.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/rules/testing/sample_battle.h"

namespace {

using namespace qm;

struct Board : BattleFlowContext {
    HeadlessBattleScreen screen;
    std::shared_ptr<GameInstance> instance;
    BattleServiceHandler queue{this};
    long steps = 0;

    Board() {
        sample::installContent();
        instance = sample::midGameBattle();
        screen.keepRefreshedCards = false;
    }
    GameInstance* flowGameInstance() override { return instance.get(); }
    BattleView* flowView() override { return &screen; }
    BattleServiceHandler& commandQueue() override { return queue; }
    void UpdateBattleState(GameInstance*) override { ++steps; }
};

void BM_SyncUnchangedBoard(benchmark::State& state) {
    Board board;
    if (!board.instance) {
        state.SkipWithError("no sample battle");
        return;
    }
    SynchronizeGameInstanceCommand::Run(board, &board.screen, board.instance.get());
    for (auto _ : state)
        SynchronizeGameInstanceCommand::Run(board, &board.screen, board.instance.get());
    if (board.steps != static_cast<long>(state.iterations()) + 1)
        state.SkipWithError("not every sync asked the flow for its next step");
}
BENCHMARK(BM_SyncUnchangedBoard);

void BM_SyncChangedBoard(benchmark::State& state) {
    Board board;
    if (!board.instance) {
        state.SkipWithError("no sample battle");
        return;
    }
    auto card = board.instance->GetPlayer()->slots[1]->card;
    if (!card) {
        state.SkipWithError("no card in the sample's field");
        return;
    }
    const std::string ids[2] = {card->id, card->id + "x"};
    int next = 0;
    for (auto _ : state) {
        card->id = ids[next];
        next ^= 1;
        SynchronizeGameInstanceCommand::Run(board, &board.screen, board.instance.get());
    }
}
BENCHMARK(BM_SyncChangedBoard);

}  // namespace
