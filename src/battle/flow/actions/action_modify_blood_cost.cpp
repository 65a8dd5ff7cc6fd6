/*
 * Adds a signed amount to the blood cost of the equipment in the target slot. Init fixes the sign
 * and the side, and Execute applies the change before it refreshes the view, so the buttons are
 * redrawn from the new cost.
 */
#include "battle/flow/actions/action_modify_blood_cost.h"

#include "battle/flow/actions/action_single_target.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

ActionModifyBloodCost::ActionModifyBloodCost(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionModifyBloodCost), PlayableAction(controller) {}

void ActionModifyBloodCost::Init(std::int32_t value, const AbilityTemplate* abilityTemplate,
                                 bool restore, CardSlotPtr slot, GameUser* playerIn,
                                 GameUser* enemyIn, AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, playerIn, enemyIn,
                        std::move(ability));
    // A value of 2 adds 2 when applied and -2 when restored, so the two cancel out.
    amount = restore ? -value : value;
    // The slot's owner, matched by user id. Without a player or a slot, or when the ids differ,
    // the enemy side is used.
    gameUser =
        playerIn && targetSlot && playerIn->userId() == targetSlot->userId ? playerIn : enemyIn;
}

void ActionModifyBloodCost::Execute() {
    if (!targetSlot || !targetSlot->card) {
        Logger::warn("ActionModifyBloodCost", "{0}", "The target slot is null or empty");
    } else if (auto equipment = targetSlot->equipment(); !equipment) {
        Logger::warn("ActionModifyBloodCost", "{0}", "The target slot is not an equipment.");
    } else {
        equipment->bloodCost += amount;
        if (battleView) {
            if (gameUser)
                battleView->refreshBloodAbilities(*gameUser);
            battleView->RefreshAvailableActions();
        }
    }
    ActionFinished();
}

}  // namespace qm
