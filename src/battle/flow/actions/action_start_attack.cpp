/*
 * Opens an attack phase in two actions that share battleOf to find the battle. Both call
 * ActionFinished on every path, so a missing battle, rules context or controller skips work but
 * still reports completion.
 */
#include "battle/flow/actions/action_start_attack.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/battle_rules_access.h"
#include "battle/rules/abilities/ability_life_cycle_controller.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

namespace {

// The action's own battle wins; the controller's is the fallback, and the result is null when
// neither exists.
GameInstance* battleOf(const BattleAction& action, BattleFlowContext* controller) {
    return action.gameInstance ? action.gameInstance
                               : (controller ? controller->flowGameInstance() : nullptr);
}

}  // namespace

void ActionStartAttack::Execute() {
    auto* controller = dynamic_cast<BattleController*>(battleController);
    if (controller)
        controller->SetBattleState(BattleState::STATE_ATTACK_PHASE_START);
    if (GameInstance* instance = battleOf(*this, battleController)) {
        // The attack turn is recorded even without a BattleController; only the phase state and
        // the move refresh need one.
        if (GameUser* user = instance->GetUserOfTurn())
            user->lastTurnAttacked = instance->actualTurn;
        if (instance->IsPlayerTurn() && controller)
            controller->refreshAvailableMoves();
    }
    ActionFinished();
}

void ActionBeforeAttackPhase::Execute() {
    GameInstance* instance = battleOf(*this, battleController);
    BattleContext* rules = rulesOf(battleController);
    if (instance && rules) {
        GameUser* user = instance->GetUserOfTurn();
        GameUser* enemy = instance->GetEnemyOfTurn();
        AbilityLifeCycleController::RunAbilitiesIn(*rules, ExecutionTime::BEFORE_ATTACK_PHASE,
                                                   *instance, user, enemy, nullptr, true, nullptr);
        // User and enemy are swapped here, so the defending side counts as the owner of the
        // triggers being run.
        AbilityLifeCycleController::RunAbilitiesIn(*rules, ExecutionTime::BEFORE_DEFENSE_PHASE,
                                                   *instance, enemy, user, nullptr, true, nullptr);
    }
    ActionFinished();
}

}  // namespace qm
