/*
 * Clears an equipment's record of its last use and refreshes what the view offers the player. Init
 * picks the side whose display needs the refresh, and Execute does the reset. A wrong or empty
 * target only logs a warning, and the action finishes in each case.
 */
#include "battle/flow/actions/action_reactivate_equipment.h"

#include "battle/flow/battle_view.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

ActionReactivateEquipment::ActionReactivateEquipment(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionReactivateEquipment), PlayableAction(controller) {}

void ActionReactivateEquipment::Init(std::int32_t value, const AbilityTemplate* abilityTemplateIn,
                                     bool restoreIn, CardSlotPtr target, GameUser* playerIn,
                                     GameUser* enemyIn, AbilityInstancePtr ability) {
    // The base call comes first because the ownership test below reads the targetSlot member.
    AbilityAction::Init(value, abilityTemplateIn, restoreIn, target, playerIn, enemyIn,
                        std::move(ability));
    const bool playerOwnsSlot = targetSlot && playerIn && targetSlot->userId == playerIn->userId();
    // A missing slot or a missing player also ends up here as the enemy side, so gameUser is null
    // whenever that enemyIn is null.
    gameUser = playerOwnsSlot ? playerIn : enemyIn;
}

void ActionReactivateEquipment::Execute() {
    constexpr const char* kPrefix = "ActionReactivateEquipment";
    if (!targetSlot || !targetSlot->card) {
        Logger::warn(kPrefix, "{0}", "The target slot is null or empty");
    } else if (auto* equipment = dynamic_cast<EquipmentInstance*>(targetSlot->card.get())) {
        // The rule state changes even without a view; only the refreshes depend on one.
        equipment->lastTurnActivated = -1;
        if (battleView) {
            if (gameUser)
                battleView->refreshBloodAbilities(*gameUser);
            battleView->RefreshAvailableActions();
        }
    } else {
        Logger::warn(kPrefix, "{0}", "The target slot is not an equipment.");
    }
    ActionFinished();
}

}  // namespace qm
