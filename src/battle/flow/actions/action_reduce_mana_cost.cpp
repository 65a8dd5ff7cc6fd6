/*
 * Applies a signed change to a card's mana cost for two mirrored actions. Each Init stores the
 * ability's value and the target's id, and each Execute calls changeManaCost with its own sign.
 * The card is looked up when the action plays, and the view is updated only if it shows that card.
 */
#include "battle/flow/actions/action_reduce_mana_cost.h"

#include "battle/flow/battle_view.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

namespace {

// Adds the signed change to the mana cost of the card with that id; no lower bound.
void changeManaCost(PlayableAction& action, const std::string& target, std::int32_t change,
                    const char* className) {
    const std::string name = className;
    if (target.empty()) {
        Logger::warn(name, "{0}", "The target card id is empty when executing " + name + ".");
        // The early returns here don't finish the action; both callers do that after the call, so
        // a failed lookup can't stall the list.
        return;
    }
    GameInstance* instance = gameInstanceOf(action.battleController);
    CardInstancePtr card = instance ? instance->GetCard(target) : nullptr;
    if (!card) {
        Logger::warn(name, "{0}",
                     "Card: '" + target + "' was not found when executing " + name + ".");
        return;
    }
    // The sum may go below zero: a cost of 3 with a change of -5 is stored and shown as -2.
    card->manaCost += change;
    if (action.battleView && action.battleView->hasCardView(card->id))
        action.battleView->SetManaCost(card->id, card->manaCost);
}

}  // namespace

ActionReduceManaCost::ActionReduceManaCost(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionReduceManaCost), ActionSingleTarget(controller) {}

void ActionReduceManaCost::Init(std::int32_t value, const AbilityTemplate* abilityTemplate,
                                bool restore, CardSlotPtr slot, GameUser* player, GameUser* enemy,
                                AbilityInstancePtr ability) {
    // The base Init has to run first, since the target id below is taken from the targetSlot
    // member.
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    amount = value;
    target = cardIdOf(targetSlot);
}

void ActionReduceManaCost::Execute() {
    // The sign is turned here, so an amount of 2 lowers the cost by 2 and a negative amount would
    // raise it.
    changeManaCost(*this, target, -amount, "ActionReduceManaCost");
    ActionFinished();
}

ActionIncreaseManaCost::ActionIncreaseManaCost(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionIncreaseManaCost), ActionSingleTarget(controller) {}

void ActionIncreaseManaCost::Init(std::int32_t value, const AbilityTemplate* abilityTemplate,
                                  bool restore, CardSlotPtr slot, GameUser* player, GameUser* enemy,
                                  AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    amount = value;
    target = cardIdOf(targetSlot);
}

void ActionIncreaseManaCost::Execute() {
    // The amount is passed unchanged, which makes this the exact reverse of the reducing action
    // for the same value.
    changeManaCost(*this, target, amount, "ActionIncreaseManaCost");
    ActionFinished();
}

}  // namespace qm
