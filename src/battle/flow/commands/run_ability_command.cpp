/*
 * Starts an ability trigger by working out the two sides and handing them to the ability life
 * cycle controller. RunAbilityCommand takes its sides from the turn, while RunAbilityCommandInVoid
 * is tied to one given user. Both finish after a single Execute, even when the rules or the game
 * instance are missing and nothing was run.
 */
#include "battle/flow/commands/run_ability_command.h"

#include "battle/flow/commands/battle_rules_access.h"
#include "battle/rules/abilities/ability_life_cycle_controller.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/format.h"

namespace qm {

namespace {

std::string describe(ExecutionTime time) {
    return formatText("RunAbilityCommand  {0}", std::string(enumName(time)));
}

}  // namespace

RunAbilityCommand::RunAbilityCommand(BattleFlowContext& battleController)
    : BattleCommand(battleController) {}

RunAbilityCommand::RunAbilityCommand(BattleFlowContext& battleController,
                                     ExecutionTime executionTime, GameInstance* instance,
                                     bool isUserOfTurn,
                                     std::shared_ptr<const IdList> onlyForTargets)
    : BattleCommand(battleController),
      executionTime(executionTime),
      isUserOfTurn(isUserOfTurn),
      onlyForTargets(std::move(onlyForTargets)) {
    // A null instance leaves the game instance as the base constructor set it.
    if (instance)
        gameInstance = instance;
}

void RunAbilityCommand::Execute() {
    BattleContext* rules = rulesOf(battleController);
    if (rules && gameInstance) {
        GameUser* ofTurn = gameInstance->GetUserOfTurn();
        GameUser* enemyOfTurn = gameInstance->GetEnemyOfTurn();
        // The sides are read when the command runs, not when it is built, so a turn change in
        // between changes whose field is used. With isUserOfTurn false, the enemy of turn becomes
        // the player and the user of turn becomes the enemy.
        GameUser* player = isUserOfTurn ? ofTurn : enemyOfTurn;
        GameUser* enemy = isUserOfTurn ? enemyOfTurn : ofTurn;
        AbilityLifeCycleController::RunAbilitiesIn(
            *rules, executionTime, *gameInstance, player, enemy,
            onlyForTargets.get(), true, nullptr);
    }
    Finish();
}

std::string RunAbilityCommand::ToString() const {
    return describe(executionTime);
}

RunAbilityCommandInVoid::RunAbilityCommandInVoid(BattleFlowContext& battleController,
                                                 ExecutionTime executionTime, GameUser* gameUser)
    : BattleCommand(battleController), executionTime(executionTime), gameUser(gameUser) {}

// The enemy is looked up from gameUser, not from the turn, so without a user there is nothing to
// run.
void RunAbilityCommandInVoid::Execute() {
    BattleContext* rules = rulesOf(battleController);
    if (rules && gameInstance && gameUser)
        AbilityLifeCycleController::RunAbilitiesInVoid(
            *rules, ExecutionTime::BEGIN_TURN_VOID, *gameInstance, gameUser,
            gameInstance->GetEnemy(gameUser), nullptr, true);
    Finish();
}

std::string RunAbilityCommandInVoid::ToString() const {
    return describe(executionTime);
}

}  // namespace qm
