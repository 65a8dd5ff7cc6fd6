/*
 * Runs the DEAD abilities of the card in the target slot on demand, without removing the card
 * here. Init settles which side the card belongs to, and Execute relies on that choice for the
 * owner, the opponent and the champion check. The abilities are copied from the card and queued as
 * one list, so they run after this action has built them, not inside Execute.
 */
#include "battle/flow/actions/action_execute_abilities.h"

#include "battle/flow/commands/battle_rules_access.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

ActionExecuteAbilities::ActionExecuteAbilities(BattleFlowContext* battleController)
    : AbilityAction(BattleActionKind::ActionExecuteAbilities), PlayableAction(battleController) {}

void ActionExecuteAbilities::Init(std::int32_t value, const AbilityTemplate* abilityTemplateIn,
                                  bool restoreIn, CardSlotPtr target, GameUser* playerIn,
                                  GameUser* enemyIn, AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplateIn, restoreIn, target, playerIn, enemyIn, ability);
    // A restore flips the sign: a value of 3 becomes -3.
    amount = restoreIn ? -value : value;
    // The enemy is also the fallback when the player or the target is null.
    gameUser = (playerIn && target && playerIn->isOwnerOfSlot(*target)) ? playerIn : enemyIn;
}

void ActionExecuteAbilities::Execute() {
    BattleContext* rules = rulesOf(battleController);
    GameInstance* instance =
        gameInstance ? gameInstance
                     : (battleController ? battleController->flowGameInstance() : nullptr);
    if (!targetSlot || !targetSlot->card) {
        Logger::warn("ActionExecuteAbilities", "The target slot is null or empty");
        ActionFinished();
        return;
    }
    if (rules && instance) {
        const CardInstancePtr card = targetSlot->card;
        GameUser* opponent = gameUser ? instance->GetEnemy(gameUser) : nullptr;
        AbilityInstanceList copies = card->copyAbilitiesWithExecutionTime(ExecutionTime::DEAD);
        auto champion = gameUser ? gameUser->champion() : nullptr;
        // The second set is copied anew, so no ability instance is queued twice. A card with DEAD
        // abilities A and B gives the runs A, B, A, B.
        if (champion && champion->doubleBury) {
            AbilityInstanceList twice = card->copyAbilitiesWithExecutionTime(ExecutionTime::DEAD);
            copies.insert(copies.end(), twice.begin(), twice.end());
        }
        CommandList commands;
        for (const auto& copy : copies)
            commands.push_back(rules->RunSingleAbilityCommand(
                ExecutionTime::DEAD, instance, copy, targetSlot, gameUser, opponent, card->id));
        rules->InsertCommand(&commands, instance);
    }
    ActionFinished();
}

}  // namespace qm
