/*
 * Starts the attack phase by queueing one command per slot of the user whose turn it is, and
 * builds the command list for a single slot's attack. Execute() queues
 * AddSlotAttackCommandsCommand objects and then switches the battle to its attack state.
 * getSlotAttackCommands() is static and returns the set-up, triggers and strike for one attacker
 * in the order they must run.
 */
#include "battle/flow/actions/action_add_slots_attacks.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/flow/commands/add_slot_attack_commands_command.h"
#include "battle/flow/commands/battle_rules_access.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/handlers/attack_handler.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

void ActionAddSlotsAttacks::Execute() {
    BattleTutorialHooks::current().onUIAction();
    GameInstance* instance =
        gameInstance ? gameInstance
                     : (battleController ? battleController->flowGameInstance() : nullptr);
    GameUser* user = instance ? instance->GetUserOfTurn() : nullptr;
    if (user && battleController) {
        // Counts down with an unsigned index. The test reads i before lowering it, so 4 slots give
        // 3, 2, 1, 0 and an empty list gives no pass.
        for (auto i = user->slots.size(); i-- > 0;) {
            battleController->commandQueue().AddCommand(
                std::make_shared<AddSlotAttackCommandsCommand>(*battleController, instance,
                                                               user->slots[i], nullptr, false),
                instance);
        }
    }
    // Not tied to the check above, so the state changes even when no user was found and nothing
    // was queued.
    if (auto* controller = dynamic_cast<BattleController*>(battleController))
        controller->SetBattleState(BattleState::STATE_ATTACK);
    ActionFinished();
}

CommandList ActionAddSlotsAttacks::getSlotAttackCommands(BattleFlowContext& battleController,
                                                         GameInstance* gameInstance,
                                                         GameUser* attacker, GameUser* defender,
                                                         const CardSlotPtr& attackerSlot,
                                                         CardSlotPtr defenderSlot,
                                                         bool freeAttack) {
    BattleContext* rules = rulesOf(&battleController);
    if (!rules || !attackerSlot)
        return {};
    // A defender slot that was passed in but holds no card is replaced too. The attacker and
    // defender users matter only for this lookup.
    if (!defenderSlot || defenderSlot->IsEmpty())
        defenderSlot =
            AttackHandler::GetDefenderForSlot(*rules, attacker, defender, attackerSlot->slot);
    if (!defenderSlot)
        return {};
    // Moved in one by one: a braced list would copy each command.
    CommandList commands;
    commands.reserve(4);
    // Drops null commands and keeps the order. If neither slot yields a trigger command, the list
    // holds two entries, set-up and attack; with both triggers it holds four.
    const auto add = [&commands](CommandPtr command) {
        if (command)
            commands.push_back(std::move(command));
    };
    add(std::make_shared<SetupSlotAttackCommand>(battleController, gameInstance, attackerSlot,
                                                 defenderSlot));
    add(rules->RunCardSlotAbilitiesCommand(ExecutionTime::BEFORE_ATTACK, gameInstance,
                                           attackerSlot));
    add(rules->RunCardSlotAbilitiesCommand(ExecutionTime::BEFORE_DEFENSE, gameInstance,
                                           defenderSlot));
    add(std::make_shared<RunSlotAttackCommand>(battleController, gameInstance, attackerSlot->slot,
                                               defenderSlot, 0, freeAttack));
    return commands;
}

}  // namespace qm
