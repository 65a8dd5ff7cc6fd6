/*
 * Queued commands for attacks between card slots: one expands an attack into further commands, one
 * records on the fighters who is attacking whom, and one adds the attack action itself. They look
 * at the slots when they run, not when they are built, so cards that changed in the meantime are
 * taken into account. When a condition fails the command does nothing but still finishes.
 */
#include "battle/flow/commands/add_slot_attack_commands_command.h"

#include <algorithm>

#include "battle/flow/actions/action_add_slots_attacks.h"
#include "battle/flow/actions/action_attack.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

namespace {

// Gives null for a missing slot, an empty slot and a card that cannot fight, so callers need one
// check for all three. The pointer is borrowed from the slot's card.
CardInstanceAttack* fighterIn(const CardSlotPtr& slot) {
    return slot ? dynamic_cast<CardInstanceAttack*>(slot->card.get()) : nullptr;
}

// "none" stands for a missing slot and "?" for a slot without an id.
std::string slotText(const CardSlotPtr& slot) {
    return slot ? slot->id.value_or("?") : std::string("none");
}

}  // namespace

// --- AddSlotAttackCommandsCommand --------------------------------------------------------------

AddSlotAttackCommandsCommand::AddSlotAttackCommandsCommand(BattleFlowContext& battleController,
                                                           GameInstance* instance,
                                                           CardSlotPtr attacker,
                                                           CardSlotPtr defender, bool free)
    : BattleCommand(battleController),
      attackerSlot(std::move(attacker)),
      defenderSlot(std::move(defender)),
      freeAttack(free) {
    // A null instance leaves whatever the base constructor set.
    if (instance)
        gameInstance = instance;
}

void AddSlotAttackCommandsCommand::Execute() {
    Command::Execute();
    const CardInstanceAttack* card = fighterIn(attackerSlot);
    if (card && card->canAttack() && gameInstance) {
        BattleServiceHandler& queue = battleController->commandQueue();
        // The effect is optional and needs a path, a view and a visible card. The extra playback
        // is queued only along with it; the attack commands below are inserted either way.
        if (effectPath && battleView && battleView->hasCardView(card->id)) {
            battleView->playEffectInCard(battleController, *effectPath, card->id,
                                         battleView->cardViewLayer(card->id));
            queue.insertExecuteBattleActions(gameInstance);
        }
        // The two sides come from whose turn it is now, not from the slots. The list is local and
        // passed by address, so the pointer is good only during the InsertCommand call.
        const CommandList commands = ActionAddSlotsAttacks::getSlotAttackCommands(
            *battleController, gameInstance, gameInstance->GetUserOfTurn(),
            gameInstance->GetEnemyOfTurn(), attackerSlot, defenderSlot, freeAttack);
        queue.InsertCommand(&commands, gameInstance);
    }
    Finish();
}

std::string AddSlotAttackCommandsCommand::ToString() const {
    return "AddSlotAttackCommandsCommand(" + slotText(attackerSlot) + "," + slotText(defenderSlot) +
           (freeAttack ? ",free" : "") + ")";
}

// --- SetupSlotAttackCommand --------------------------------------------------------------------

SetupSlotAttackCommand::SetupSlotAttackCommand(BattleFlowContext& battleController,
                                               GameInstance* instance, CardSlotPtr attacker,
                                               CardSlotPtr defender)
    : BattleCommand(battleController),
      attackerSlot(std::move(attacker)),
      defenderSlot(std::move(defender)) {
    if (instance)
        gameInstance = instance;
}

void SetupSlotAttackCommand::Execute() {
    Command::Execute();
    CardInstanceAttack* attacker = fighterIn(attackerSlot);
    // An attacker that has died since the command was queued records nothing and keeps its old
    // targets.
    if (defenderSlot && attacker && attacker->healthCurrent > 0 && !attacker->dead) {
        // Done before looking at the defender's card, so an attack on an empty slot still wipes
        // the earlier targets and leaves none.
        attacker->ClearLastAttackTargets();
        if (defenderSlot->card) {
            attacker->lastAttackSlot.set(defenderSlot);
            attacker->lastAttackTarget = defenderSlot->card->id;
            // A target that is not a fighter is still recorded on the attacker, but has no link
            // back.
            if (CardInstanceAttack* defender = fighterIn(defenderSlot))
                defender->lastAttackerSlot.set(attackerSlot);
        }
    }
    Finish();
}

std::string SetupSlotAttackCommand::ToString() const {
    return "SetupSlotAttackCommand(" + slotText(attackerSlot) + "," + slotText(defenderSlot) + ")";
}

// --- RunSlotAttackCommand ----------------------------------------------------------------------

RunSlotAttackCommand::RunSlotAttackCommand(BattleFlowContext& battleController,
                                           GameInstance* instance, std::int32_t attackerSlotIndex,
                                           CardSlotPtr defender, std::int32_t count, bool free)
    : BattleCommand(battleController),
      slotIndex(std::max(attackerSlotIndex, 0)),
      defenderSlot(std::move(defender)),
      attackCount(count),
      freeAttack(free) {
    if (instance)
        gameInstance = instance;
}

void RunSlotAttackCommand::Execute() {
    Command::Execute();
    if (defenderSlot && gameInstance) {
        GameUser* attacker = gameInstance->GetUserOfTurn();
        GameUser* defender = gameInstance->GetEnemyOfTurn();
        // The constructor raises a negative index to 0, so this cast cannot wrap round to a huge
        // value. An index of -1 therefore means slot 0.
        const auto index = static_cast<std::size_t>(slotIndex);
        // An index past the last slot, a null slot or an empty one drops the attack quietly.
        // Whichever card is in the slot now attacks, and the defender's slot may be empty as far
        // as this check goes.
        if (attacker && index < attacker->slots.size() && attacker->slots[index] &&
            attacker->slots[index]->card) {
            // Only added to the pending list; no playback is queued here.
            gameInstance->AddAction(std::make_shared<ActionAttack>(
                battleController, attacker, defender, slotIndex, defenderSlot, freeAttack));
        }
    }
    Finish();
}

std::string RunSlotAttackCommand::ToString() const {
    return "RunSlotAttackCommand(" + std::to_string(slotIndex) + "," + slotText(defenderSlot) +
           (freeAttack ? ",free" : "") + ")";
}

}  // namespace qm
