/*
 * Runs one ability through the life cycle controller if its card has not left the source slot
 * since the command was built. The card is recognised by its instance id, so another copy of the
 * same card with a different id does not count. Whether or not the ability runs, the command
 * finishes.
 */
#include "battle/flow/commands/run_single_ability_command.h"

#include "battle/flow/commands/battle_rules_access.h"
#include "battle/rules/abilities/ability_life_cycle_controller.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

RunSingleAbilityCommand::RunSingleAbilityCommand(BattleFlowContext& battleController)
    : BattleCommand(battleController) {}

RunSingleAbilityCommand::RunSingleAbilityCommand(
    BattleFlowContext& battleController, ExecutionTime executionTime, GameInstance* instance,
    AbilityInstancePtr abilityInstance, CardSlotPtr sourceSlot, GameUser* owner, GameUser* opponent,
    std::optional<std::string> cardInstanceId)
    : BattleCommand(battleController),
      executionTime(executionTime),
      owner(owner),
      opponent(opponent),
      abilityInstance(std::move(abilityInstance)),
      sourceSlot(std::move(sourceSlot)),
      cardInstanceId(std::move(cardInstanceId)) {
    // With a null instance the game instance stays as the base constructor left it.
    if (instance)
        gameInstance = instance;
}

void RunSingleAbilityCommand::Execute() {
    BattleContext* rules = rulesOf(battleController);
    // The card the ability came with must still be in the slot.
    const bool cardStillThere = !cardInstanceId || (sourceSlot && sourceSlot->card &&
                                                    sourceSlot->card->id == *cardInstanceId);
    // A command built for card id "a" does nothing if the slot is empty or holds card "b" by now.
    // Built without an id, it skips that comparison and can run even with no source slot.
    if (rules && gameInstance && abilityInstance && cardStillThere)
        AbilityLifeCycleController::RunThisAbility(*rules, abilityInstance, executionTime,
                                                   *gameInstance, owner, opponent, sourceSlot);
    Finish();
}

// Safe to call with a null ability or slot: each prints as "null".
std::string RunSingleAbilityCommand::ToString() const {
    return "RunSingleAbilityCommand (" +
           (abilityInstance ? abilityInstance->ToString() : std::string("null")) + ") - " +
           (sourceSlot ? sourceSlot->ToString() : std::string("null"));
}

}  // namespace qm
