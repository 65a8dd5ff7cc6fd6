/*
 * Writes a saved value back into a card's weakened flag. Init keeps the value and the id of the
 * card in the slot; Execute later looks that id up among the cards in play, sets the flag and
 * refreshes the shown strength.
 */
#include "battle/flow/actions/action_restore_weakened.h"

#include "battle/flow/actions/action_gain_strength.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

ActionRestoreWeakened::ActionRestoreWeakened(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionRestoreWeakened), ActionSingleTarget(controller) {}

void ActionRestoreWeakened::Init(std::int32_t value, const AbilityTemplate* abilityTemplate,
                                 bool restore, CardSlotPtr slot, GameUser* player, GameUser* enemy,
                                 AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    restoreValue = value;
    // The id is kept rather than the slot, so Execute finds the card even if it has changed slots
    // by then.
    target = cardIdOf(slot);
}

void ActionRestoreWeakened::Execute() {
    auto card = findTargetCard(
        CardZone::IN_PLAY, "ActionRestoreWeakened",
        "The target card id is empty when executing ActionRestoreWeakened.",
        "Card: '" + target + "' was not found when executing ActionRestoreWeakened.");
    if (card) {
        // A restore value of 0 clears the flag and any other value sets it.
        card->weakened = restoreValue != 0;
        refreshStrength(battleView, *card);
    }
    ActionFinished();
}

}  // namespace qm
