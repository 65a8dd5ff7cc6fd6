// One ability run end to end on a full board: targets, value, handler and queued actions; and
// the same ability raised by a trigger and run through the command queue.
#include <benchmark/benchmark.h>

#include "battle/flow/rules_fixture.h"
#include "battle/rules/abilities/ability_life_cycle_controller.h"

namespace qm {
namespace {

Json fullBoard() {
    Json side = {{"field", Json::object()}, {"hand", Json::object()}};
    for (int i = 1; i <= 6; ++i)
        side["field"][std::to_string(i)] = {{"card", i % 2 ? "ally_imp" : "ally_ogre"}};
    for (int i = 0; i < 8; ++i)
        side["hand"][std::to_string(i)] = Json::object();
    return {{"a", side}, {"b", side}};
}

const Json& damageAll() {
    static const Json spec =
        Json::parse(R"({"name": "Storm", "templateName": "DAMAGE", "executionTime": "BEGIN_TURN",
        "duration": -1, "repeatable": true, "costFrom": 1, "costTo": 3, "calculatedEveryTime": true,
        "target": {"objects": ["CHAMPION", "ALLY"], "affiliation": "ENEMY", "targetArea": "ALL"}})");
    return spec;
}

void BM_RunThisAbilityOnAFullBoard(benchmark::State& state) {
    fixture::Board board = fixture::makeBoard(fullBoard());
    auto ability = fixture::makeAbility(board, damageAll(), "aF3");
    const CardSlotPtr source = board.slot("aF3");
    for (auto _ : state) {
        ability->targetList.clear();
        AbilityLifeCycleController::RunThisAbility(*board.ctx, ability, ExecutionTime::BEGIN_TURN,
                                                   *board.battle, board.a, board.b, source);
        benchmark::DoNotOptimize(board.battle->actions.size());
        board.battle->actions.clear();
        board.battle->affectedTargets.clear();
        board.ctx->rng->clearRngAndUUIDs();
    }
    state.SetItemsProcessed(state.iterations() * 7);  // targets per run
}
BENCHMARK(BM_RunThisAbilityOnAFullBoard);

void BM_TriggerThroughTheQueue(benchmark::State& state) {
    fixture::Board board = fixture::makeBoard(fullBoard());
    auto ability = fixture::makeAbility(board, damageAll(), "aF3");
    for (auto _ : state) {
        ability->targetList.clear();
        AbilityLifeCycleController::RunAbilitiesIn(*board.ctx, ExecutionTime::BEGIN_TURN,
                                                   *board.battle, board.a, board.b, nullptr, false,
                                                   nullptr);
        benchmark::DoNotOptimize(board.ctx->drain());
        board.ctx->playedActions.clear();
        board.battle->affectedTargets.clear();
        board.ctx->rng->clearRngAndUUIDs();
    }
}
BENCHMARK(BM_TriggerThroughTheQueue);

}  // namespace
}  // namespace qm
